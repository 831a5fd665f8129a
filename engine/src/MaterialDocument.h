// Engine-internal: material documents of asset bundles (AssetBundle.h, "Material document").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Render/Material.h"

namespace engine {

// The texture a document names by asset path; null when there is none.
using TextureLookup = std::function<std::shared_ptr<Texture2D>(std::string_view path)>;

// Null with a message for malformed JSON, an unknown shader, a value of the wrong form or a
// texture the lookup does not find.
std::shared_ptr<Material> ParseMaterialDocument(std::string_view json, const TextureLookup& textures,
                                                std::string& error);

}  // namespace engine
