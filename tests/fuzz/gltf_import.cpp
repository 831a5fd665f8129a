// The bundler's glTF import: the bytes as a .gltf file (first byte even) or a .glb file (odd).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "GltfMesh.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path file = folder / ((data[0] & 1) ? "model.glb" : "model.gltf");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    std::string error;
    const auto mesh = LoadGltfMesh(file, error);
    if (!mesh && error.empty()) __builtin_trap();  // a refusal says why
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzz::QuietEngine() / "gltf";
    std::filesystem::create_directories(folder);
    return 0;
}
