// Engine-internal: the binary mesh form of asset bundles (AssetBundle.h, "Mesh form").
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Render/Mesh.h"

namespace engine {

std::vector<uint8_t> EncodeMeshForm(const Mesh& mesh);
// Null with a message when the bytes are not a whole, consistent mesh form.
std::shared_ptr<Mesh> DecodeMeshForm(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
