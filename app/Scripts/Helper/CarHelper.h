// The loaded car: assembles it under "/Vantor" from the series bundle and the style's profile,
// applies the plan part by part, and is the registry through which screens and part helpers reach
// the car, its profile, the plan and its parts. All members are static; main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Configs/PlanConfig.h"
#include "Helper/BundleHelper.h"
#include "Models/CarSettingProfile.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "Web/Models/CarItem.h"
#include "Web/Models/CarKit.h"
#include "Web/Models/CarStyleContent.h"

class WheelsBehaviour;

class CarHelper {
    // What the helper holds for a run, with its starting values; the engine's reset puts them back.
    // The public members below name parts of it.
    struct State {
        std::shared_ptr<::WheelsBehaviour> WheelsBehaviour;
        engine::Vector3 BodyPosition, BodyAngle;
        engine::Ref<engine::SceneObject> VantorRoot, Car, CarBody;
        bool FactoryMode = false;
        std::shared_ptr<Models::CarItem> CarItem;
        std::optional<CarSettingProfile> setting;
        std::optional<Models::CarStyleContent> content;
        std::shared_ptr<BundleHelper> bundleHelper;
        std::shared_ptr<BundleHelper> profileBundleHelper;
        engine::RoutineHandle initCoroutine;
        bool initialized = false;
        std::shared_ptr<Configs::PlanConfig> config;
    };
    static State state;

public:
    CarHelper() = delete;

    // The wheel model of the loaded car; created by Load, dropped when the wheel loading unloads.
    static inline std::shared_ptr<::WheelsBehaviour>& WheelsBehaviour = state.WheelsBehaviour;

    // World position and Euler angles (degrees) of CarBody when its pose was last recorded.
    static inline engine::Vector3& BodyPosition = state.BodyPosition;
    static inline engine::Vector3& BodyAngle = state.BodyAngle;
    // The scene root "/Vantor", the assembled car (named by the style code) and its "body".
    static inline engine::Ref<engine::SceneObject>& VantorRoot = state.VantorRoot;
    static inline engine::Ref<engine::SceneObject>& Car = state.Car;
    static inline engine::Ref<engine::SceneObject>& CarBody = state.CarBody;
    // Set by the factory-options screen while it is open for this car; cleared by UnLoad.
    static inline bool& FactoryMode = state.FactoryMode;
    // The car being customised; set by the car-loading screen before Load, cleared by UnLoad.
    static inline std::shared_ptr<Models::CarItem>& CarItem = state.CarItem;

    static const std::shared_ptr<BundleHelper>& Bundle() { return state.bundleHelper; }
    static const std::shared_ptr<BundleHelper>& ProfileBundle() { return state.profileBundleHelper; }
    // True once Init has applied the whole plan; false from its first step.
    static bool Initialized() { return state.initialized; }
    // The plan being applied and edited; the same object as PlanHelper::Data.
    static const std::shared_ptr<Configs::PlanConfig>& Config() { return state.config; }
    // The profile of the loaded style; none without a car.
    static const std::optional<CarSettingProfile>& Setting() { return state.setting; }

    // The profile's factory wheel of each axle; its factory objects are filled by the wheel loading.
    // Requires a loaded profile.
    static Wheel& FrontWheel() { return state.setting->FrontWheel; }
    static Wheel& RearWheel() { return state.setting->RearWheel; }

    // The car item's style code; empty without a car item.
    static std::string Name();
    // The car item's type and brand codes; require a car item.
    static const std::string& Type() { return CarItem->Type->Code; }
    static const std::string& Brand() { return CarItem->Brand->Code; }

    // The profile's part lists; require a loaded profile.
    static const std::vector<Kit>& Kits() { return state.setting->Kits; }
    static const std::vector<Kit>& InteriorKits() { return state.setting->InteriorKits; }
    static const std::vector<Optional>& Optionals() { return state.setting->Optionals; }
    static const std::vector<Optional>& InteriorOptionals() { return state.setting->InteriorOptionals; }
    static const std::vector<Optional>& LightOptionals() { return state.setting->LightOptionals; }
    static const std::vector<LightSetting>& Lights() { return state.setting->Lights; }
    static const CarShock& Shock() { return state.setting->Shock; }
    // The paint groups; the first is the car body.
    static const std::vector<PartGroupSetting>& PartGroupSettings() { return state.setting->PartGroups; }

    // The plan's colour lists; require a plan.
    using ColorList = std::shared_ptr<std::vector<std::shared_ptr<Configs::ColorConfig>>>;
    static const ColorList& PartialsColor() { return state.config->PartialsColor; }
    static const ColorList& GlassColor() { return state.config->GlassColor; }
    static const ColorList& InteriorColor() { return state.config->InteriorColor; }

    // The style content's factory colours, factory rims and part groups; require the content.
    static const std::vector<Models::ColorCategory>& OriginalColors() { return state.content->OriginalColors; }
    static const std::vector<Models::OriginalRim>& OriginalRims() { return state.content->OriginalRims; }
    static const std::vector<Models::PartGroup>& PartGroups() { return state.content->PartGroups; }

    // The selectable exhausts of the car type's kits: codes starting with "Exhaust_" but not with
    // "Exhaust_Original".
    static std::vector<Models::CarKit> ExhaustPipes();
    // The first kit of the car type whose code starts with "Exhaust_Original"; none when there is none.
    static const Models::CarKit* ExhaustOriginal();

    // Keeps the content and both bundles, reads the profile (the profile bundle's first asset),
    // assembles the car under "/Vantor" and starts Init, whose first step runs before this returns.
    static void Load(Models::CarStyleContent content, std::shared_ptr<BundleHelper> bundle,
                     std::shared_ptr<BundleHelper> profileBundle, std::shared_ptr<Configs::PlanConfig> plan);
    // The same with the profile read from the profile bundle already (its factory wheel objects filled).
    static void Load(Models::CarStyleContent content, std::shared_ptr<BundleHelper> bundle,
                     std::shared_ptr<BundleHelper> profileBundle, std::shared_ptr<Configs::PlanConfig> plan,
                     std::optional<CarSettingProfile> profile);
    // One car tree from the series bundle and the profile, not yet parented.
    static engine::SceneObject* Assembly();
    // Binds the part helpers to the assembled car.
    static void Prepare();
    // Applies the plan; returned, not started.
    static engine::Routine Init(std::shared_ptr<Configs::PlanConfig> plan);
    // Stops Init and returns every part to its factory state, so that another plan can be applied.
    static void Clear();
    // Destroys the car, its bundles and the plan state; "/Vantor" keeps only what it held before.
    static void UnLoad();

    // One asset of the series bundle: a material as name + ".mat", a template as name + ".prefab"
    // unless the name holds a ".", anything else by its name.
    template <engine::BundleAsset T>
    static engine::AssetPtr<T> Load(std::string_view name) {
        return state.bundleHelper ? state.bundleHelper->Load<T>(BundleHelper::CompletedName<T>(name)) : nullptr;
    }
    template <engine::BundleAsset T>
    static std::vector<engine::AssetPtr<T>> LoadAll(std::string_view keyword) {
        return state.bundleHelper ? state.bundleHelper->LoadAll<T>(keyword) : std::vector<engine::AssetPtr<T>>{};
    }

    // The scene object of a part (under newCar, or Car when none), or none.
    static engine::SceneObject* GetPartialById(std::string_view partialId, engine::SceneObject* newCar = nullptr);
    // The part under the interior root: folder/id when active, else the direct child id; none without
    // an interior.
    static engine::SceneObject* GetInteriorPartialById(std::string_view partialId);
    // The active scene objects that carry the tag ("body", "nonbody"), in tree order.
    static std::vector<engine::SceneObject*> GetTaggedPartials(std::string_view tag);
    // The first later sibling carrying the part's name, or none.
    static engine::SceneObject* GetMirrorPartial(engine::SceneObject* partial);
    // The profile's paint group of that code, or none.
    static const PartGroupSetting* GetPartGroup(std::string_view groupCode);
    // The objects of every part of that paint group, in its order: car/"body/" + first field + "/" + id.
    static std::vector<engine::SceneObject*> GetPartialsByGroup(engine::SceneObject* car,
                                                                std::string_view partGroupCode);
    // Negative, zero or positive as part id x sorts before, with or after y.
    static int PartialIdSort(std::string_view xId, std::string_view yId);

    // Merge each record into the plan list: copied into the record of the same part id, else a clone
    // appended.
    static void UpdateColorConfigs(const std::vector<std::shared_ptr<Configs::ColorConfig>>& configs);
    static void UpdateGlassColorConfig(const std::shared_ptr<Configs::ColorConfig>& colorConfig);
    static void UpdateInteriorColorConfig(const std::shared_ptr<Configs::ColorConfig>& colorConfig);

    // Working copies of colour records, the plan unchanged: the paint of every object tagged "body"
    // (partialId "body"), of a paint group (original) or of one part; the glass record of a part;
    // the interior record of an interior part. A part without a record gets a fresh one.
    static std::vector<std::shared_ptr<Configs::ColorConfig>> GetColorConfigs(std::string_view partialId,
                                                                              bool original);
    static std::shared_ptr<Configs::ColorConfig> GetGlassColorConfig(std::string_view partialId);
    static std::shared_ptr<Configs::ColorConfig> GetInteriorColorConfig(std::string_view partialId);
    // The factory body colour: the first paint group's colour.
    static engine::Color GetBodyColor();
    // The current colour of the part's material; clear when the part or its material is missing.
    // The flag does not change the result.
    static engine::Color GetPartialColor(std::string_view partialId, bool reset);

private:
    static void AssemblyWheel(const std::vector<engine::SceneObject*>& points, const Wheel& wheel);
    static void FillPlanDefaults(Configs::PlanConfig& plan);

    static const bool resetRegistered;
};
