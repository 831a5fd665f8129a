// The cached-bundle path as the app runs it, against the floor of reading the file and deciphering
// it (on the main thread, and on a long-lived worker, which takes no page faults for it): a bundle of real payloads (noise PNG textures and meshes), opened in the foreground, opened and
// decoded on the main thread, and opened and preloaded in the background by BundleHelper with frames
// running (wall time, the CPU time of every thread, the longest time the main thread was held in one
// frame, the first step included). Each runs ten times; compare
// medians and spreads in one run:
//   BundleBench --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "Measures.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "engine/Xxtea.h"
#include "Helper/AssetType.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {

constexpr const char* kKey = "bench-bundle-key";
constexpr int kTextures = 16, kTextureSize = 512;   // about 1 MiB of PNG each
constexpr int kMeshes = 16, kMeshVertices = 20000;  // about 0.9 MiB each
constexpr int kRepetitions = 10;
const std::string kUrl = "bench/kit.bundle";

// The paths below are fixed and valid, so the writer refuses none of them.
std::vector<uint8_t> PlainBundle() {
    engine::AssetBundleWriter writer;
    uint32_t x = 7;
    auto next = [&x] { return x = x * 1103515245 + 12345; };
    for (int t = 0; t < kTextures; ++t) {
        engine::Texture2D texture(kTextureSize, kTextureSize);
        std::vector<engine::Rgba8> pixels(static_cast<size_t>(kTextureSize) * kTextureSize);
        for (auto& p : pixels) {
            const uint32_t r = next();
            p = engine::Rgba8{static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r >> 16),
                              static_cast<uint8_t>(r >> 24), 255};
        }
        texture.SetPixels32(std::move(pixels));
        static_cast<void>(
            writer.Add("car/texture" + std::to_string(t) + ".png", engine::AssetKind::Texture, texture.EncodeToPNG()));
    }
    for (int m = 0; m < kMeshes; ++m) {
        engine::Mesh mesh;
        std::vector<engine::Vector3> vertices(kMeshVertices);
        for (auto& v : vertices)
            v = {static_cast<float>(next() % 1000), static_cast<float>(next() % 1000),
                 static_cast<float>(next() % 1000)};
        std::vector<uint32_t> triangles;
        for (uint32_t i = 0; i + 2 < kMeshVertices; i += 3) triangles.insert(triangles.end(), {i, i + 1, i + 2});
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles(std::move(triangles), 0);
        static_cast<void>(writer.AddMesh("car/mesh" + std::to_string(m) + ".mesh", mesh));
    }
    return writer.Finish();
}

// The engine with its folders under a temporary folder and the bundle in the download cache.
struct Cache {
    Cache() {
        engine::Engine::Reset();
        engine::Application::SetFolders(folder / "data", folder / "cache", engine::Application::ResourcesPath());
        StorageHelper::BundleKey = kKey;
        name = CacheHelper::GetCacheName(AssetType::CarKit, 1, kUrl, 7);
        file = CacheHelper::GetCacheFilePath(name);
        const std::vector<uint8_t> bundle = engine::Xxtea::Encrypt(PlainBundle(), kKey);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    }
    ~Cache() {
        engine::Engine::Reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillane-bundle-bench";
    std::string name, file;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

engine::BundleResult OpenCached() {
    auto plain = engine::Xxtea::Decrypt(bench::ReadWholeFile(TheCache().file), kKey);
    return engine::AssetBundle::LoadFromMemory(std::move(*plain));
}

void ReadAndDecipher(benchmark::State& state) {
    const std::string& file = TheCache().file;
    bench::ProcessCost cost(state);
    for (auto _ : state) {
        auto plain = engine::Xxtea::Decrypt(bench::ReadWholeFile(file), kKey);
        if (!plain) state.SkipWithError("the bundle does not decipher");
        benchmark::DoNotOptimize(plain);
    }
}

// One thread for the whole run that does the work it is given and waits for more, as the engine's
// workers do: its heap's pages stay mapped from one job to the next.
class LongLivedWorker {
public:
    LongLivedWorker() : thread_([this] { Serve(); }) {}
    ~LongLivedWorker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    LongLivedWorker(const LongLivedWorker&) = delete;
    LongLivedWorker& operator=(const LongLivedWorker&) = delete;
    // Runs job on the worker and returns once it is done.
    void Do(std::function<void()> job) {
        std::unique_lock lock(mutex_);
        job_ = std::move(job);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !job_; });
    }

private:
    void Serve() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stopping_ || job_; });
            if (stopping_) return;
            job_();
            job_ = nullptr;
            changed_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool stopping_ = false;
    std::thread thread_;
};

// The floor's work on a worker that lives as long as the run: what the main thread's read and
// decipher should cost, with no page faults of its own.
void ReadAndDecipherOnAWorker(benchmark::State& state) {
    const std::string& file = TheCache().file;
    LongLivedWorker worker;
    bench::ProcessCost cost(state);
    for (auto _ : state)
        worker.Do([&file, &state] {
            auto plain = engine::Xxtea::Decrypt(bench::ReadWholeFile(file), kKey);
            if (!plain) state.SkipWithError("the bundle does not decipher");
            benchmark::DoNotOptimize(plain);
        });
}

void OpenInTheForeground(benchmark::State& state) {
    TheCache();
    bench::ProcessCost cost(state);
    for (auto _ : state) {
        engine::BundleResult opened = OpenCached();
        if (!opened) state.SkipWithError(opened.Error().message.c_str());
        (*opened)->Unload(true);
    }
}

void OpenAndDecodeOnTheMainThread(benchmark::State& state) {
    TheCache();
    bench::ProcessCost cost(state);
    for (auto _ : state) {
        engine::BundleResult opened = OpenCached();
        if (!opened || (*opened)->LoadAllAssets<engine::Texture2D>().size() != kTextures ||
            (*opened)->LoadAllAssets<engine::Mesh>().size() != kMeshes)
            state.SkipWithError("the assets did not load");
        (*opened)->Unload(true);
    }
}

// Frames run as the app runs them, a millisecond apart, until BundleHelper reports the bundle open
// with every asset decoded.
void OpenAndPreloadInTheBackground(benchmark::State& state) {
    const Cache& cache = TheCache();
    double longestFrame = 0;
    bench::ProcessCost cost(state);
    for (auto _ : state) {
        // The first step (read and decipher) runs in the constructor, within the frame that makes it.
        const auto made = std::chrono::steady_clock::now();
        BundleHelper helper(kUrl, true, true, cache.name);
        longestFrame = std::max(
            longestFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - made).count());
        while (helper.Progress() < 2) {
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Tick();
            longestFrame =
                std::max(longestFrame,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (helper.Progress() != 2 || helper.LoadAll<engine::Texture2D>().size() != kTextures)
            state.SkipWithError("the bundle did not open");
    }
    state.counters["longest_frame_ms"] = longestFrame;
}

BENCHMARK(ReadAndDecipher)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(ReadAndDecipherOnAWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(OpenInTheForeground)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(OpenAndDecodeOnTheMainThread)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(OpenAndPreloadInTheBackground)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

}  // namespace

BENCHMARK_MAIN();
