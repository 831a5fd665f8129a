// Test bundles put where the download cache keeps them, enciphered under the build's bundle key.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Helper/BaseAssetHelper.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Utility/PathHelper.h"
#include "engine/AssetBundle.h"
#include "engine/Xxtea.h"

namespace test_bundles {

// A bundle of the build's test bundles (QUILLANE_TEST_BUNDLES_DIR) as the download cache holds it,
// opened in the foreground.
inline std::shared_ptr<BundleHelper> OpenCached(const std::string& name, const std::string& bundleKey) {
    std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
    const auto plain = engine::Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}),
                                              QUILLANE_TEST_BUNDLE_KEY);
    EXPECT_TRUE(plain);
    const std::string cache = CacheHelper::GetCacheName(AssetType::CarStyle, 1, name + ".bundle", 1);
    const std::string path = PathHelper::TemporaryCacheFilePath() + cache.substr(0, 1) + "/" + cache;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto enciphered = engine::Xxtea::Encrypt(*plain, bundleKey);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(enciphered.data()), static_cast<std::streamsize>(enciphered.size()));
    return std::make_shared<BundleHelper>(name + ".bundle", false, cache);
}

// The written bundle cached as the base-assets bundle and held by BaseAssetHelper.
inline void InstallBaseAssets(engine::AssetBundleWriter& writer, const std::string& bundleKey) {
    const auto enciphered = engine::Xxtea::Encrypt(writer.Finish(), bundleKey);
    const std::string cache = CacheHelper::GetCacheName(AssetType::Common, 1, "base.bundle", -1);
    const std::string path = CacheHelper::GetCacheFilePath(cache);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(enciphered.data()), static_cast<std::streamsize>(enciphered.size()));
    BaseAssetHelper::Load(std::make_shared<BundleHelper>("base.bundle", false, cache));
}

}  // namespace test_bundles
