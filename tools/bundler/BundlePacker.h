// Packs a folder into an asset-bundle container (engine/AssetBundle.h).
//
// Every file under the folder becomes one asset, its path relative to the folder with "/" between
// folders, lower-cased. The kind comes from the end of the file name (compared case-insensitively):
//   .prefab.json            Template  a template document           (checked: it parses)
//   .scene.json             Scene     a scene document              (checked: JSON with an "objects" array)
//   other .json             Settings  any JSON document             (checked: it parses)
//   .mat                    Material  a material document           (checked: JSON naming a built-in shader)
//   .gltf, .glb             Mesh      converted to the mesh form    (GltfMesh.h); .bin files are read
//                                     through their .gltf and not packed themselves
//   .sprite.png/.jpg/.jpeg  Sprite    the image bytes               (checked: they decode)
//   other .png/.jpg/.jpeg   Texture   the image bytes               (checked: they decode)
//   .ogg, .wav              Sound     the file bytes
//   .txt                    Text      the file bytes
// Any other file stops the packing with an error naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The plain container; null with a message naming the first file that cannot be packed.
std::optional<std::vector<uint8_t>> PackFolder(const std::filesystem::path& folder, std::string& error);
