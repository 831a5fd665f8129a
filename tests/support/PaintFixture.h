// The generated car loaded with the paint profile (the body group in "gaoguangjinshu", the roof
// group in "tangguo") over a base-assets bundle of paint, glass, lamp-shell, interior and rim
// materials, each told apart by its "_Metallic" value. Two window parts "13_1" and "13_10" are put
// on the car with the car's own glass material, in place of its own "13_1".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/CachedBundles.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Models/HSBColor.h"
#include "Models/SettingTables.h"
#include "engine/AssetBundle.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/ContentFixture.h"

namespace paint_test {

struct SharedMaterial {
    const char* path;  // kind folder and code
    const char* shader;
    float metallic;  // tells the material apart once copied onto a part
    float alpha;
};

inline const SharedMaterial kSharedMaterials[] = {
    {"Paints/gaoguang", "CarPaint", 0.11f, 1},   {"Paints/gaoguangjinshu", "CarPaint", 0.12f, 1},
    {"Paints/tangguo", "CarPaint", 0.13f, 1},    {"Paints/bianselong_blue", "CarPaint", 0.14f, 1},
    {"Paints/yaguang", "CarPaint", 0.15f, 1},    {"Glass/liangguang", "Transparent", 0.21f, 0.3f},
    {"Glass/mosha", "Transparent", 0.22f, 0.8f}, {"LampShell/liangguang", "Transparent", 0.31f, 0.5f},
    {"Interiors/pige", "Standard", 0.41f, 1},    {"Rims/paoguang", "Standard", 0.51f, 1},
    {"Rims/yaguang", "Standard", 0.52f, 1},
};

// The "_Metallic" marker of a shared material.
inline float Marker(std::string_view path) {
    for (const SharedMaterial& m : kSharedMaterials)
        if (path == m.path) return m.metallic;
    return -1;
}

class PaintFixture : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Store(Models::Config{}, "webconfig");
        StoreContent();
        Start();
        InstallSharedMaterials();
        auto item = std::make_shared<Models::CarItem>();
        item->Style = std::make_shared<Models::CarStyle>();
        item->Style->Code = "GX01";
        CarHelper::CarItem = item;
    }

    // Stored content a suite adds before the app starts.
    virtual void StoreContent() {}

    void LoadCar(std::shared_ptr<Configs::PlanConfig> plan = std::make_shared<Configs::PlanConfig>()) {
        CarHelper::Load({}, Open("car-series"), Open("paintprofile"), std::move(plan));
        AddWindows();
    }

    // The same car on the series bundle's own wheel parts as its factory wheels, fitted to every
    // wheel point as the car-loading screen has them fitted.
    void LoadCarOnFactoryWheels(std::shared_ptr<Configs::PlanConfig> plan) {
        const auto series = Open("car-series");
        const auto profileBundle = Open("paintprofile");
        auto profile = ReadProfile(*profileBundle);
        ASSERT_TRUE(profile);
        const auto part = [&series](const char* name) {
            return series->Load<engine::Template>(BundleHelper::CompletedName<engine::Template>(name));
        };
        for (Wheel* wheel : {&profile->FrontWheel, &profile->RearWheel}) {
            wheel->RimObj = part("rim");
            wheel->TireObj = part("tyre");
            wheel->BrakeDiscObj = part("brakedisc");
            wheel->CaliperObj = part("caliper");
            wheel->NutObj = part("nut");
        }
        CarHelper::Load({}, series, profileBundle, std::move(plan), std::move(profile));
        AddWindows();
    }

    // The profile bundle's profile, read as the car loading reads it.
    static std::optional<CarSettingProfile> ReadProfile(const BundleHelper& profileBundle) {
        const auto asset = profileBundle.Load<engine::SettingsAsset>();
        EXPECT_TRUE(asset);
        return asset ? SettingTables::Read<CarSettingProfile>(asset->json, asset->name) : std::nullopt;
    }

    std::shared_ptr<BundleHelper> Open(const std::string& name) const {
        return test_bundles::OpenCached(name, bundleKey_);
    }

    static engine::SceneObject* Part(const std::string& id) { return CarHelper::GetPartialById(id); }
    static std::shared_ptr<engine::Material> MaterialOf(const std::string& id) {
        return Part(id)->Get<engine::Renderer>()->SharedMaterial();
    }
    static engine::Rgba8 Colour(const std::string& id, const char* property = "_Color") {
        return engine::Rgba8::FromColor(MaterialOf(id)->GetColor(property));
    }
    static std::string Text(engine::Rgba8 colour) { return static_cast<std::string>(HSBColor(colour)); }

    static std::shared_ptr<Configs::ColorConfig> Record(const std::string& id, engine::Rgba8 colour,
                                                        std::string matCode) {
        auto record = std::make_shared<Configs::ColorConfig>();
        record->PartialId = id;
        record->Color = Text(colour);
        record->SubColor = Text(colour);
        record->MatCode = std::move(matCode);
        record->BrandId = record->ColorId = -1;
        record->Partial = Part(id);
        return record;
    }

private:
    static void AddWindows() {
        engine::SceneObject* glass = CarHelper::GetPartialById("glass_cabin");
        engine::Transform* folder = CarHelper::CarBody->GetTransform()->Find("13");
        if (!folder) folder = engine::SceneObject::Create("13", CarHelper::CarBody->GetTransform())->GetTransform();
        for (const char* id : {"13_1", "13_10"}) {
            // The car's own window of that id makes way, so that every run starts from the same glass.
            if (engine::Transform* own = folder->Find(id)) engine::Object::DestroyNow(own->GetSceneObject());
            auto* renderer = engine::SceneObject::Create(id, folder)->Add<engine::MeshRenderer>();
            renderer->SetSharedMaterial(
                std::make_shared<engine::Material>(*glass->Get<engine::Renderer>()->SharedMaterial()));
            renderer->GetSceneObject()->SetTag("nonbody");  // as the preparation tags non-body parts
        }
    }

    void InstallSharedMaterials() const {
        engine::AssetBundleWriter writer;
        for (const SharedMaterial& m : kSharedMaterials) {
            const std::string material = std::string(R"({"shader":")") + m.shader + R"(","colors":{"_Color":[1,1,1,)" +
                                         std::to_string(m.alpha) + R"(]},"floats":{"_Metallic":)" +
                                         std::to_string(m.metallic) + "}}";
            EXPECT_TRUE(writer.Add(std::string(m.path) + ".mat", engine::AssetKind::Material,
                                   std::vector<uint8_t>(material.begin(), material.end())));
        }
        test_bundles::InstallBaseAssets(writer, bundleKey_);
    }
};

}  // namespace paint_test
