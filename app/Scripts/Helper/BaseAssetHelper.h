// The shared base-assets bundle, held from the first car load for the rest of the run, with the
// name rules of its materials and object templates. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Helper/BundleHelper.h"

class BaseAssetHelper {
public:
    BaseAssetHelper() = delete;

    static void Load(std::shared_ptr<BundleHelper> helper) { bundleHelper = std::move(helper); }

    // By name: a material as name + ".mat"; otherwise a name holding "." as it is; a template as
    // name + ".prefab"; anything else as it is. Null before the bundle is held.
    template <engine::BundleAsset T>
    static engine::AssetPtr<T> Load(std::string_view name) {
        return bundleHelper ? bundleHelper->Load<T>(BundleHelper::CompletedName<T>(name)) : nullptr;
    }
    template <engine::BundleAsset T>
    static std::vector<engine::AssetPtr<T>> LoadAll(std::string_view keyword) {
        return bundleHelper ? bundleHelper->LoadAll<T>(keyword) : std::vector<engine::AssetPtr<T>>{};
    }

    static std::shared_ptr<BundleHelper> bundleHelper;
};
