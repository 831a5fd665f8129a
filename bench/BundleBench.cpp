// Opening a cached 32 MiB asset bundle (read the file, XXTEA-decipher, parse) against the floor of
// reading the file and deciphering it alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/AssetBundle.h"
#include "engine/Xxtea.h"

namespace {

constexpr const char* kKey = "bench-bundle-key";
constexpr size_t kAssets = 64, kAssetSize = 512 * 1024;  // 32 MiB of payloads

// A bundle of meshes and textures filled with noise, written enciphered to a temporary file once.
const std::filesystem::path& CachedBundle() {
    static const std::filesystem::path path = [] {
        std::mt19937 random(7);
        engine::AssetBundleWriter writer;
        for (size_t i = 0; i < kAssets; ++i) {
            std::vector<uint8_t> payload(kAssetSize);
            for (uint8_t& b : payload) b = static_cast<uint8_t>(random());
            const bool mesh = i % 2 == 0;
            writer.Add("car/part" + std::to_string(i) + (mesh ? ".gltf" : ".png"), mesh ? engine::AssetKind::Mesh : engine::AssetKind::Texture,
                       std::move(payload));
        }
        const std::vector<uint8_t> bundle = engine::Xxtea::Encrypt(writer.Finish(), kKey);
        auto file = std::filesystem::temp_directory_path() / "quillane-bundle-bench.bundle";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
        return file;
    }();
    return path;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void ReadAndDecipher(benchmark::State& state) {
    const auto& path = CachedBundle();
    for (auto _ : state) {
        auto plain = engine::Xxtea::Decrypt(ReadFile(path), kKey);
        benchmark::DoNotOptimize(plain);
    }
}
BENCHMARK(ReadAndDecipher)->Unit(benchmark::kMillisecond);

void OpenCachedBundle(benchmark::State& state) {
    const auto& path = CachedBundle();
    for (auto _ : state) {
        auto plain = engine::Xxtea::Decrypt(ReadFile(path), kKey);
        engine::BundleResult opened = engine::AssetBundle::LoadFromMemory(std::move(*plain));
        if (!opened) state.SkipWithError(opened.error.c_str());
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(OpenCachedBundle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
