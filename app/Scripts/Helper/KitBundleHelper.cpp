/*
 * Parses a bundle's profile asset on first request and keeps the result in one variant shared by
 * both profile kinds.
 */
#include "Helper/KitBundleHelper.h"

#include "Models/SettingTables.h"

KitBundleHelper::KitBundleHelper(const std::string& url, bool async, const std::string& cache)
    : BundleHelper(url, async, cache) {}

KitBundleHelper::KitBundleHelper(const std::string& url, bool async, bool preload, const std::string& cache)
    : BundleHelper(url, async, preload, cache) {}

template <class T>
const T* KitBundleHelper::Read(const char* assetName) {
    // Once a profile is held, no asset is loaded again; a failed load or parse leaves the variant
    // empty, so the next call retries.
    if (std::holds_alternative<std::monostate>(profile))
        if (const auto asset = Load<engine::SettingsAsset>(assetName))
            if (auto read = SettingTables::Read<T>(asset->json, asset->name)) profile = std::move(*read);
    return std::get_if<T>(&profile);
}

const KitProfile* KitBundleHelper::Profile() { return Read<KitProfile>("KitProfile.asset"); }

const ExhaustPipeProfile* KitBundleHelper::ExhaustProfile() {
    return Read<ExhaustPipeProfile>("ExhaustPipeProfile.asset");
}
