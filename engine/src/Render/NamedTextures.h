// Engine-internal: the textures UI elements name (Image::spriteName, RawImage::textureName): image
// files of the resources folders ("UI/Common/NonImage" → UI/Common/NonImage.png or .jpg, the first
// found in Resources::Folders()), each read once and clamped to its edges. Engine::Reset forgets them.
//
// A sprite may have a border for nine-slicing in a file beside it, named after it with
// ".border.json" ("UI/Common/Rounded24" → UI/Common/Rounded24.border.json): its distances in pixels
// from each edge, {"left": 24, "right": 24, "top": 24, "bottom": 24} (missing ones are 0).
#pragma once

#include <memory>
#include <string_view>

#include "engine/Render/Texture.h"

namespace engine {

// Null for an empty name or a missing or unreadable file.
std::shared_ptr<Texture2D> FindNamedTexture(std::string_view name);
// The named sprite's border; all 0 without a border file (or a sprite).
RectOffset FindSpriteBorder(std::string_view name);
// Forgets those that no image or raw image in the scene names; they are read again when named.
void ForgetUnusedNamedTextures();

}  // namespace engine
