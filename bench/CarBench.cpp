// Opening the generated car's two cached bundles and assembling the car as CarHelper::Load does it
// (the plan applied; the car torn down again and a frame run outside the timing), against the floor of reading both
// files as the app reads them (one read each) and deciphering them. Compare medians and spreads in one run with the repetitions
// interleaved:
//   CarBench --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "Measures.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Xxtea.h"
#include "Helper/AssetType.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {

constexpr const char* kKey = "bench-car-key";
constexpr int kRepetitions = 15;
const char* const kBundles[] = {"car-series", "seriesprofile"};

// The engine with its folders under a temporary folder, both bundles in the download cache under the
// bench key, and the scene root the car goes under.
struct Cache {
    Cache() {
        engine::Engine::Reset();
        engine::Application::SetFolders(folder / "data", folder / "cache", engine::Application::ResourcesPath());
        StorageHelper::BundleKey = kKey;
        for (int i = 0; i < 2; ++i) {
            const auto plain = engine::Xxtea::Decrypt(
                bench::ReadWholeFile(std::string(QUILLANE_CAR_BUNDLES_DIR) + "/" + kBundles[i] + ".bundle"),
                QUILLANE_CAR_BUNDLE_KEY);
            names[i] = CacheHelper::GetCacheName(AssetType::CarStyle, i + 1, std::string(kBundles[i]) + ".bundle", 1);
            files[i] = CacheHelper::GetCacheFilePath(names[i]);
            std::filesystem::create_directories(std::filesystem::path(files[i]).parent_path());
            const auto bundle = engine::Xxtea::Encrypt(plain.value_or(std::vector<uint8_t>{}), kKey);
            std::ofstream(files[i], std::ios::binary)
                .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
        }
        engine::SceneObject::Create("Vantor")->KeepAcrossScenes();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
    }
    ~Cache() {
        engine::Engine::Reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillane-car-bench";
    std::string names[2], files[2];
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void ReadAndDecipherBothBundles(benchmark::State& state) {
    const Cache& cache = TheCache();
    for (auto _ : state)
        for (const std::string& file : cache.files) {
            auto plain = engine::Xxtea::Decrypt(bench::ReadWholeFile(file), kKey);
            if (!plain) state.SkipWithError("a bundle does not decipher");
            benchmark::DoNotOptimize(plain);
        }
}

void OpenBothBundlesAndAssembleTheCar(benchmark::State& state) {
    const Cache& cache = TheCache();
    for (auto _ : state) {
        auto car = std::make_shared<BundleHelper>(std::string(kBundles[0]) + ".bundle", false, cache.names[0]);
        auto profile = std::make_shared<BundleHelper>(std::string(kBundles[1]) + ".bundle", false, cache.names[1]);
        const auto item = CarHelper::CarItem;
        CarHelper::Load({}, std::move(car), std::move(profile), std::make_shared<Configs::PlanConfig>());
        if (!CarHelper::Initialized() || !CarHelper::CarBody) state.SkipWithError("the car was not assembled");
        state.PauseTiming();
        CarHelper::UnLoad();
        CarHelper::CarItem = item;
        // A frame, as the app runs between loads: finished routines leave the routine table.
        engine::Engine::Tick();
        state.ResumeTiming();
    }
}

BENCHMARK(ReadAndDecipherBothBundles)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(OpenBothBundlesAndAssembleTheCar)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

}  // namespace

BENCHMARK_MAIN();
