// The paint fixture's car with kits on offer ("KitA", "KitB") and numbered factory parts under the car
// body, each a renderer with its own paint material, tagged "body":
//   13/13_1 13/13_10 13/13_1_2 13/x13_1_60   16/16_1 16/16_10   20/20_1   25/25_4   50/50_1 50/50_8 52/52_1
// Kit bundles are packed here from template and profile documents and put into the download cache
// under the cache name a catalogue kit of that address gets.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Helper/CacheHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LightingHelper.h"
#include "Models/SettingTables.h"
#include "engine/Render/Renderer.h"
#include "engine/Xxtea.h"
#include "support/PaintFixture.h"

namespace kit_test {

// An asset path and its document: a ".prefab" path holds a template, a ".png" path a one-pixel
// picture of that grey level (0-255), anything else a settings document.
using Assets = std::map<std::string, std::string>;

class KitFixture : public paint_test::PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        const auto series = Open("car-series");
        const auto profileBundle = Open("paintprofile");
        auto profile = ReadProfile(*profileBundle);
        ASSERT_TRUE(profile);
        profile->Kits = {{"KitA"}, {"KitB"}};
        profile->Optionals = optionals;
        profile->Lights = {Light("50_1", "head.png"), Light("50_8", "lens.png"), Light("52_1", "floor.png")};
        profile->LightOptionals = lightOptionals;
        CarHelper::Load({}, series, profileBundle, plan, std::move(profile));
        ASSERT_TRUE(RunUntil([] { return CarHelper::Initialized(); }));
        engine::Transform* body = CarHelper::CarBody->GetTransform();
        // The fixture's folders hold its parts alone: the car's own parts in them make way.
        for (const char* group : {"13", "16", "20", "25", "50", "52"})
            if (engine::Transform* own = body->Find(group)) engine::Object::DestroyNow(own->GetSceneObject());
        for (const char* id :
             {"13_1", "13_10", "13_1_2", "x13_1_60", "16_1", "16_10", "20_1", "25_4", "50_1", "50_8", "52_1"}) {
            std::string group(id[0] == 'x' ? id + 1 : id);
            group = group.substr(0, group.find('_'));
            engine::Transform* folder = body->Find(group);
            if (!folder) folder = engine::SceneObject::Create(group, body)->GetTransform();
            auto* renderer = engine::SceneObject::Create(id, folder)->Add<engine::MeshRenderer>();
            renderer->SetSharedMaterial(std::make_shared<engine::Material>(*MaterialOf("body_shell")));
            renderer->GetSceneObject()->SetTag("body");
        }
        LightingHelper::LightColors = {{200, 120, 30, 255}, {40, 90, 255, 255}};
    }

    static LightSetting Light(std::string id, std::string cookie, int defaultColor = 0) {
        LightSetting light;
        light.Id = std::move(id);
        light.Cookie = std::move(cookie);
        light.BagCookie = true;
        light.DefaultColor = defaultColor;
        return light;
    }

    // A catalogue kit whose bundle address is `address`.
    static Models::CarKit CatalogueKit(std::string code, std::string address, int id = 7) {
        Models::CarKit kit;
        kit.Id = id;
        kit.Code = std::move(code);
        kit.Bundle = std::move(address);
        return kit;
    }

    // The bundle bytes, enciphered as they are downloaded.
    std::vector<uint8_t> Pack(const Assets& assets) const {
        engine::AssetBundleWriter writer;
        for (const auto& [path, document] : assets) {
            std::vector<uint8_t> payload(document.begin(), document.end());
            engine::AssetKind kind = engine::AssetKind::Settings;
            if (path.ends_with(".prefab")) {
                kind = engine::AssetKind::Template;
            } else if (path.ends_with(".png")) {
                engine::Texture2D picture(1, 1);
                const auto grey = static_cast<uint8_t>(std::stoi(document));
                picture.SetPixels32({{grey, grey, grey, 255}});
                payload = picture.EncodeToPNG();
                kind = engine::AssetKind::Texture;
            }
            EXPECT_TRUE(writer.Add(path, kind, std::move(payload))) << path;
        }
        return engine::Xxtea::Encrypt(writer.Finish(), bundleKey_);
    }

    // The kit's bundle in the download cache, opened as undo and redo open it.
    std::shared_ptr<KitBundleHelper> Cached(const Models::CarKit& kit, const Assets& assets) const {
        return Cached(kit, Pack(assets));
    }
    // The same with a kit bundle of the generated car (bundles/kits/<name>.bundle of the test bundles).
    std::shared_ptr<KitBundleHelper> CachedGenerated(const Models::CarKit& kit, const std::string& name) const {
        std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/kits/" + name + ".bundle", std::ios::binary);
        const auto plain = engine::Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}),
                                                  QUILLANE_TEST_BUNDLE_KEY);
        EXPECT_TRUE(plain) << name;
        return Cached(kit, engine::Xxtea::Encrypt(plain ? *plain : std::vector<uint8_t>{}, bundleKey_));
    }
    std::shared_ptr<KitBundleHelper> Cached(const Models::CarKit& kit, const std::vector<uint8_t>& bytes) const {
        const std::string path =
            CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(AssetType::CarKit, kit.Id, kit.Bundle, -1));
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto bundle = KitHelper::LoadBundle(kit);
        EXPECT_EQ(bundle->Progress(), 2) << kit.Code;
        return bundle;
    }

    // Names of the objects, in order.
    template <class List>
    static std::vector<std::string> Names(const List& objects) {
        std::vector<std::string> names;
        for (const auto& object : objects) names.push_back(object ? object->Name() : "(destroyed)");
        return names;
    }
    static std::vector<std::string> KitRootChildren() {
        std::vector<std::string> names;
        const engine::Transform* root = KitHelper::KitRoot()->GetTransform();
        for (int i = 0; i < root->ChildCount(); ++i) names.push_back(root->GetChild(i)->GetSceneObject()->Name());
        return names;
    }
    static bool Shown(const std::string& path) {
        const engine::Transform* part = CarHelper::CarBody->GetTransform()->Find(path);
        return part && part->GetSceneObject()->ActiveSelf();
    }

    std::shared_ptr<Configs::PlanConfig> plan = std::make_shared<Configs::PlanConfig>();
    // The profile's light parts; a test sets them before SetUp.
    std::vector<Optional> lightOptionals;
    // The profile's optional parts; a test sets them before SetUp loads the car.
    std::vector<Optional> optionals;
};

}  // namespace kit_test
