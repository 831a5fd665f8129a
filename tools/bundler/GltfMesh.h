// glTF 2.0 files (.gltf with its buffers, or .glb) as one engine mesh.
//
// Every triangle primitive of every mesh in the file becomes a sub-mesh, in file order; node
// transforms are not applied. Normals, tangents and uv (TEXCOORD_0) are kept when every primitive
// has them (tangents with normals only); rendering computes tangents for a mesh without them.
// glTF's right-handed space becomes the engine's left-handed one: z is negated, triangle winding
// reversed, and v flipped (the engine's texture origin is the lower-left corner).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Render/Mesh.h"

// Null with a message when the file cannot be read or holds no triangles in a form read here.
std::shared_ptr<engine::Mesh> LoadGltfMesh(const std::filesystem::path& file, std::string& error);
