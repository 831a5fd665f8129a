// The generated car's two bundles (car and profile) in the download cache under a bench key, as the
// app finds them after a download, and the car assembled from them as CarHelper::Load does it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

namespace bench {

inline constexpr const char* kCarBundles[] = {"car-series", "seriesprofile"};

class CarBundles {
public:
    // A clean engine whose folders lie under a temporary folder, with both bundles in its cache.
    CarBundles() {
        engine::Engine::Reset();
        Prepare();
        for (int i = 0; i < 2; ++i) {
            const auto plain = engine::Xxtea::Decrypt(
                ReadWholeFile(std::string(QUILLANE_CAR_BUNDLES_DIR) + "/" + kCarBundles[i] + ".bundle"),
                QUILLANE_CAR_BUNDLE_KEY);
            names[i] =
                CacheHelper::GetCacheName(AssetType::CarStyle, i + 1, std::string(kCarBundles[i]) + ".bundle", 1);
            files[i] = CacheHelper::GetCacheFilePath(names[i]);
            std::filesystem::create_directories(std::filesystem::path(files[i]).parent_path());
            const auto bundle = engine::Xxtea::Encrypt(plain.value_or(std::vector<uint8_t>{}), kKey);
            std::ofstream(files[i], std::ios::binary)
                .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
        }
    }
    ~CarBundles() {
        engine::Engine::Reset();
        std::filesystem::remove_all(folder);
    }
    CarBundles(const CarBundles&) = delete;
    CarBundles& operator=(const CarBundles&) = delete;

    // After an engine reset: the folders, the bundle key, the scene root the car goes under and the car item.
    void Prepare() const {
        engine::Application::SetFolders(folder / "data", folder / "cache", engine::Application::ResourcesPath());
        StorageHelper::BundleKey = kKey;
        engine::SceneObject::Create("Vantor")->KeepAcrossScenes();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
    }
    // Bundle i (0 the car, 1 its profile) opened from the cache in the foreground.
    std::shared_ptr<BundleHelper> Open(int i) const {
        return std::make_shared<BundleHelper>(std::string(kCarBundles[i]) + ".bundle", false, names[i]);
    }
    // The car assembled with an empty plan; false when it was not.
    bool LoadCar() const {
        CarHelper::Load({}, Open(0), Open(1), std::make_shared<Configs::PlanConfig>());
        return CarHelper::Initialized() && CarHelper::CarBody;
    }

    // One folder a process: another bench's run ends by removing its own.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillane-car-bench-" + std::to_string(getpid()));
    std::string names[2], files[2];

private:
    static constexpr const char* kKey = "bench-car-key";
};

}  // namespace bench
