// Engine-internal: how asset paths answer to names (AssetBundle.h, "Names").
#pragma once

#include <string_view>

namespace engine {

// Whether a lower-case asset path answers to the name: the path or its file name, whole or cut at
// one of the file name's dots, compared ASCII case-insensitively.
bool AssetPathAnswersTo(std::string_view path, std::string_view name);

}  // namespace engine
