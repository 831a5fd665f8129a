// Loads wheel parts from their product bundles and fits the plan's rims, tyres, nuts and edge
// protectors; the one facade through which screens change wheels. Part loads run one at a time: they
// share one bundle slot. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Configs/NutConfig.h"
#include "Configs/WheelConfig.h"
#include "Helper/AssetType.h"
#include "Web/Models/OriginalRim.h"
#include "Web/Models/ProductBrand.h"
#include "engine/Math.h"
#include "engine/Render/Material.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"

class BundleHelper;

class WheelHelper {
public:
    WheelHelper() = delete;
    using Prefab = std::shared_ptr<const engine::Template>;
    using PairCallback = std::function<void(Prefab front, Prefab rear)>;
    using Catalogue = std::vector<Models::ProductBrand>;
    // The list, or an empty one while it is not synced.
    static const Catalogue& OrEmpty(const std::optional<Catalogue>& list);
    using ColorRecord = std::shared_ptr<Configs::ColorConfig>;
    using ColorRecords = std::vector<ColorRecord>;
    using NutRecords = std::vector<std::shared_ptr<Configs::NutConfig>>;
    // Key -> [front positions, rear positions], keys in first-seen order (front records first).
    using NutGroups = std::vector<std::pair<int, std::array<std::vector<int>, 2>>>;

    static void Prepare();
    // Fits the plan's rims (with their colours), tyres, nuts (with colours) and edge protectors, then
    // sets the ride height.
    static engine::Routine Init();
    // Back to the factory rims, tyres and nuts; a part bundle still loading is given up.
    static void Clear();
    // Drops the wheel model of the unloaded car and gives up a part bundle still loading.
    static void UnLoad();

    // The templates of two products found by id in contents, one per axle; equal ids load once, an id
    // of 0 or below is skipped, a missing id is reported. callback runs exactly once, at the end, with
    // null for an axle whose part is not available.
    static engine::Routine LoadBundle(int frontId, int rearId, Catalogue contents, PairCallback callback,
                                      AssetType assetType);
    // A copy of a bundle's template that carries its meshes and materials itself, so that it stays
    // usable once the bundle is released.
    static Prefab SelfContained(const Prefab& part);
    // One part bundle; its first object template (or null) goes to action, exactly once.
    static engine::Routine LoadBundle(std::function<void(Prefab)> action, int id, std::string bundle,
                                      AssetType assetType);
    // The factory rims of both axles from the model's list; callback exactly once.
    static engine::Routine LoadOriginalRim(int frontId, int rearId, std::vector<Models::OriginalRim> originalRims,
                                           PairCallback callback);
    // The cache names of the part bundles that LoadBundle (pair) or LoadOriginalRim would open for
    // these ids, for reading them ahead (BundleHelper::Prefetch).
    static std::vector<std::string> BundleCaches(int frontId, int rearId, const Catalogue& contents,
                                                 AssetType assetType);
    static std::vector<std::string> OriginalRimCaches(int frontId, int rearId,
                                                      const std::vector<Models::OriginalRim>& originalRims);
    // Fits the plan's nut products, one product at a time, then colours them.
    static engine::Routine LoadNut();
    static void InitNutColor();
    static NutGroups GroupNuts(const NutRecords& front, const NutRecords& rear, int Configs::NutConfig::*key);

    // The part bundle being loaded, or null.
    static const std::shared_ptr<BundleHelper>& CurrentBundle() { return bundleHelper; }

    // --- forwarded to the wheel model of the loaded car
    static void SyncWheelConfig(bool isChangeFrontWheel);
    static void ChangeWheelHub(const Prefab& rimPrefab, bool frontWheel = true, bool rearWheel = true,
                               bool initAction = false);
    static void ChangeTire(const Prefab& tirePrefab, bool frontWheel = true, bool rearWheel = true);
    static void ChangeRimNut(const Prefab& nutPrefab, bool frontWheel, bool rearWheel, const std::vector<int>& indexs);
    static void ChangeProtectEdge(const Prefab& protectEdgePrefab, bool frontWheel, bool rearWheel);
    static void ChangeFrontWheelTurnAngle(int turnAngle);
    static void ChangeFrontWheelDipAngle(float dipAngle);
    static void ChangeRearWheelDipAngle(float dipAngle);
    static void ChangeFrontWheelSpacing(int spacing);
    static void ChangeRearWheelSpacing(int spacing);
    static void ChangeFrontWheelJValue(float J_value);
    static void ChangeRearWheelJValue(float J_value);
    static float GetJValueForRange(float JValue, const Configs::WheelConfig& wheel);
    static void ChangeFrontWheelSize(int size);
    static void ChangeRearWheelSize(int size);
    static float GetWheelSizeForRange(float size, Configs::WheelConfig& wheel, const Configs::TireConfig& tire);
    static void ChangeWheelSpokes(float value, bool isFrontWheel);
    static std::array<float, 2> GetSpokeValueForRange(bool frontWheel = true);
    static void ChangeFrontWheelETValue(float ET_Value);
    static void ChangeRearWheelETValue(float ET_Value);
    static std::array<float, 2> GetETValueForRange(bool frontWheel = true);
    static void ChangeShockHeight();
    static void ChangeWheelHeight();
    static void WheelMoveStart(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                               engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                               engine::Material* planeMat, engine::Material* baitiaoMat, float speed,
                               float& originTimeScale);
    static void WheelMoveStop(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                              engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                              engine::Material* planeMat, engine::Material* baitiaoMat, float originTimeScale);
    static void ChangeProtectEdgeColor(bool frontWheel, bool rearWheel, const std::string& materialCode,
                                       engine::Color color);
    static void ChangeRimNutColor(engine::Color color, bool frontWheel, bool rearWheel, const std::vector<int>& indexs);
    static ColorRecords& GetRimColors(bool front);
    static void BindRimColor(bool front);
    static ColorRecord CreateColorConfig(const std::vector<engine::SceneObject*>& partials, bool front);
    static void ChangeFrontRimColor(const ColorRecords& records);
    static void ChangeRearRimColor(const ColorRecords& records);
    static void ChangeFrontRimColor(const ColorRecord& record);
    static void ChangeRearRimColor(const ColorRecord& record);
    static void UpdateColorConfigs(bool front, const ColorRecords& records);
    static void ChangeColor(const ColorRecords& records);
    static void ChangeColor(const ColorRecord& record);
    static void ChangeFrontRimMaterial(const ColorRecord& record);
    static void ChangeRearRimMaterial(const ColorRecord& record);
    static void ChangeMaterial(const ColorRecords& records);
    static void ChangeMaterial(const ColorRecord& record);

private:
    static void DropBundle();
    // Releases a part bundle, keeping what was loaded from it, one frame on.
    static engine::Routine ReleaseNextFrame(std::shared_ptr<BundleHelper> helper);
    static std::shared_ptr<BundleHelper> bundleHelper;
    // Engine::Reset gives up a part bundle whose release was still to come.
    static const bool resetRegistered;
};
