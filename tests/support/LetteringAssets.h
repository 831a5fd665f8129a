// What tyre lettering needs besides the car: decal-family materials in the base assets and pictures.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/CachedBundles.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "engine/AssetBundle.h"
#include "engine/Render/Texture.h"
#include "engine/Xxtea.h"
#include "Web/Models/GenericContent.h"

namespace lettering_test {

// A 4 x 4 PNG of one colour.
inline std::string Png(engine::Rgba8 color) {
    engine::Texture2D picture(4, 4);
    picture.SetPixels32(std::vector<engine::Rgba8>(16, color));
    const auto bytes = picture.EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

// Generic content with one decal category: each id with the picture at that path under baseUrl, or no
// picture address for an empty path.
inline Models::GenericContent DecalCatalogue(const std::string& baseUrl,
                                             const std::vector<std::pair<int, std::string>>& pictures) {
    Models::GenericContent content;
    Models::DecalCategory category;
    for (const auto& [id, path] : pictures) {
        Models::CarDecal decal;
        decal.Id = id;
        decal.Texture = path.empty() ? "" : baseUrl + path;
        category.Decals.push_back(decal);
    }
    content.Decals = {category};
    return content;
}

// Opens a base-assets bundle holding the decal materials "plain", "gaoguangjinshu", "tangguo" and
// "bianselong_a", cached as the download cache keeps it.
inline void InstallDecalMaterials(const std::string& bundleKey) {
    engine::AssetBundleWriter writer;
    for (const char* code : {"plain", "gaoguangjinshu", "tangguo", "bianselong_a"}) {
        const std::string material = R"({"shader":"Standard"})";
        EXPECT_TRUE(writer.Add(std::string("decals/") + code + ".mat", engine::AssetKind::Material,
                               std::vector<uint8_t>(material.begin(), material.end())));
    }
    test_bundles::InstallBaseAssets(writer, bundleKey);
}

}  // namespace lettering_test
