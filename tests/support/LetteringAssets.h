// What tyre lettering and decal layers need besides the car: decal-family materials in the base assets,
// pictures and a sample layer record.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/CachedBundles.h"
#include "Configs/DecalConfig.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Models/HSBColor.h"
#include "engine/AssetBundle.h"
#include "engine/Render/Texture.h"
#include "engine/Xxtea.h"
#include "Web/Models/GenericContent.h"

namespace lettering_test {

// A red decal layer with a blue second colour, 0.5 m wide, looking along -x at (0.3, 0.8, 1.2).
inline std::shared_ptr<Configs::DecalConfig> DecalLayer(int id, std::string guid, bool symmetry = false,
                                                        bool mirror = false) {
    using engine::Color;
    using engine::Vector3;
    auto record = std::make_shared<Configs::DecalConfig>();
    record->Id = id;
    record->Guid = std::move(guid);
    record->Material = "plain";
    record->Color = HSBColor(Color{1, 0, 0, 1});
    record->SubColor = HSBColor(Color{0, 0, 1, 1});
    record->Position = Vector3{0.3f, 0.8f, 1.2f};
    record->Forward = Vector3{-1, 0, 0};
    record->Size = Vector3{0.5f, 0.5f, 0.5f};
    record->Symmetry = symmetry;
    record->Mirror = mirror;
    return record;
}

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

// Opens a base-assets bundle holding the decal materials "plain", "yaguang", "gaoguangjinshu", "tangguo",
// "bianselong_a" and "glow", cached as the download cache keeps it.
inline void InstallDecalMaterials(const std::string& bundleKey) {
    engine::AssetBundleWriter writer;
    for (const char* code : {"plain", "yaguang", "gaoguangjinshu", "tangguo", "bianselong_a", "glow"}) {
        const std::string material = R"({"shader":"Standard"})";
        EXPECT_TRUE(writer.Add(std::string("decals/") + code + ".mat", engine::AssetKind::Material,
                               std::vector<uint8_t>(material.begin(), material.end())));
    }
    test_bundles::InstallBaseAssets(writer, bundleKey);
}

}  // namespace lettering_test
