// The wheel fitment model of one assembled car: finds the wheel, rim, tyre, nut, brake and shadow nodes
// and turns the two axle records into scales, positions and rotations of them. Main thread only.
//
// Wheel indices follow the children of "wheels": 0 and 1 the front axle, 2 and later the rear; even
// indices left, odd right. Record lengths are millimetres (rim size and J inches, ride height
// centimetres), angles degrees; scene lengths metres.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Configs/WheelConfig.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Tween.h"

struct Wheel;

class WheelsBehaviour {
public:
    using Node = engine::Ref<engine::SceneObject>;
    using Nodes = std::vector<Node>;
    using Prefab = std::shared_ptr<const engine::Template>;
    using ColorRecord = std::shared_ptr<Configs::ColorConfig>;
    using ColorRecords = std::vector<ColorRecord>;

    // --- the car and its wheel points
    int wheelsCount = 0;
    Node car;
    Node carbody;
    float bodyDipForShock = 0;     // degrees
    float bodyHeightForShock = 0;  // m
    float bodyDipForWheel = 0;     // degrees
    float bodyHeightForWheel = 0;  // m
    Node wheel;
    Nodes wheels;
    std::shared_ptr<Configs::WheelConfig> frontWheel;
    float originPhiForFrontWheel = 0;  // factory tyre diameter, m
    std::shared_ptr<Configs::WheelConfig> rearWheel;
    float originPhiForRearWheel = 0;
    // The reference wheel at which rim and tyre models are authored: 225/60 on 17 x 8 J.
    std::shared_ptr<Configs::WheelConfig> StandardWheel;
    float wheelsSpacing = 0;  // wheel base, cm

    // --- rims and tyres
    Nodes rims, originalRims, rimsBone, rimsSub;
    std::array<bool, 2> IsSplit{};  // [front, rear]: two-piece rim
    Nodes tires, originalTires, tireWords, tireSidewalls;
    std::vector<std::shared_ptr<engine::Material>> tireSidewallMats;
    Nodes tireSurfaces;
    std::vector<std::shared_ptr<engine::Material>> tireSurfaceMats;
    Nodes bone1_Tire, bone3_Tire;
    std::vector<float> bone3_DValueX, bone3_DValueZ;
    Nodes bone5_Tire;

    // --- fitment limits
    float bValueMin = 25, bValueMax = 90;
    float k_ValueMin = 135, k_ValueMax = 375;
    float sizeMax = 35, sizeMin = 12;
    float jValueMin = 4, jValueMax = 13.5f;

    // --- add-ons and brakes
    Nodes protectEdges;
    std::vector<Nodes> nuts, originalNuts;
    Nodes brakes;
    float initDiscDiameter = 300;  // mm
    Nodes brakeCaliper, originalBrakeCaliper;
    Nodes brakeDisc, originalBrakeDisc;
    Nodes brakeClosure, originalBrakeClosure;

    // --- shadows
    Nodes shadows;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::vector<engine::Vector3>> vertices;  // authored positions
    std::array<Node, 3> originalParts;                   // "x1_2_60", "x8_2_60", "x4_2_60"
    Node x2_3_60, originX2_3_60;
    Node x7_3_60, originX7_3_60;
    float horizontalCorrectionValue = 0.025f;  // m

    // --- set-up
    void Prepare(engine::SceneObject* carRoot);
    void PrepareForWheel();
    void PrepareForTire();
    void PrepareForBrake();
    void PrepareForShadows();
    // Binds the axle records being edited; CarHelper::Init calls it each time a plan is applied.
    void Init(std::shared_ptr<Configs::WheelConfig> front, std::shared_ptr<Configs::WheelConfig> rear);
    // Finds the tyre nodes of wheels startNum up to endNum (excluded), dropping the other tyre half.
    void GetTireObj(int startNum, int endNum);
    // Sets up a comparison car with the factory wheels, in place of Prepare to Init.
    void ContrastInit(engine::SceneObject* carRoot, const Wheel& front, const Wheel& rear);

    // --- nut holes: the mounts "luomu_01", "luomu_02", ... under a rim, numbered from 1
    static std::string NutHoleName(int number);
    // The number of a mount's name; 0 for a name that is not a mount's.
    static int NutHoleNumber(std::string_view name);

    // --- part swaps; a null template brings the factory part back
    void ChangeWheelHub(const Prefab& rim, bool frontWheel, bool rearWheel, bool initAction);
    void ChangeTire(const Prefab& tire, bool frontWheel, bool rearWheel);
    void ChangeRimNut(const Prefab& nut, bool frontWheel, bool rearWheel, const std::vector<int>& indices);
    void ChangeProtectEdge(const Prefab& edge, bool frontWheel, bool rearWheel);
    void ChangeBrakeDisc(const Prefab& disc, bool frontWheel, bool rearWheel, bool initAction);
    void ChangeBrakeCaliper(const Prefab& caliper, bool frontWheel, bool rearWheel, bool initAction);
    void ResetBrakeDiscConfig(bool front);
    void ResetCaliperConfig(bool front);
    // Gives one axle the rim and tyre of the other.
    void SyncWheelConfig(bool isChangeFrontWheel);

    // --- rim and tyre dimensions
    static float GetTireDiameter(float KValue, float BValue, float RimSize);
    void ChangeFrontWheelSize(int size);
    void ChangeRearWheelSize(int size);
    void ChangeFrontWheelJValue(float J);
    void ChangeRearWheelJValue(float J);
    void ChangeFrontWheelETValue(float ET);
    void ChangeRearWheelETValue(float ET);
    std::array<float, 2> GetETValueForRange(bool frontWheel) const;
    void ChangeFrontWheelSpacing(int spacing);
    void ChangeRearWheelSpacing(int spacing);
    void ChangeWheelSpokes(float value, bool isFrontWheel);
    std::array<float, 2> GetSpokeValueForRange(bool frontWheel) const;
    void ChangeFrontWheelDipAngle(float dipAngle);
    void ChangeRearWheelDipAngle(float dipAngle);
    void ChangeFrontWheelTurnAngle(int turnAngle);
    void ChangeFrontTireKValue(float KValue);
    void ChangeRearTireKValue(float KValue);
    void ChangeFrontTireBValue(float BValue);
    void ChangeRearTireBValue(float BValue);

    // --- fitment ranges: each narrows one limit in the direction of the step and clamps to it
    float GetKValueForRange(float KValue, const Configs::WheelConfig& wheel);
    float GetBValueForRange(float BValue, const Configs::WheelConfig& wheel);
    float GetJValueForRange(float JValue, const Configs::WheelConfig& wheel);
    // One rim-size step with the opposite aspect step; a refused step returns the record's size and
    // changes nothing.
    float GetWheelSizeForRange(float size, Configs::WheelConfig& wheel);

    // --- ride height, brakes, shadows
    void ChangeWheelHeight();
    void ChangeShockHeight();
    void ChangeFrontBrake(float value);
    void ChangeRearBrake(float value);
    void ChangeFrontTireSurfaceShadow();
    void ChangeRearTireSurfaceShadow();
    void UpdateTireSurfaceShadow();
    void ChangeFrontWheelShadow();
    void ChangeRearWheelShadow();
    void ChangeBodyShadowAlpha();
    void ChangBodyShadowForLR();
    void ChangBodyShadowForFront();
    void ChangBodyShadowForRear();

    // --- driving animation and lettering
    void WheelMoveStart(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                        engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                        engine::Material* planeMat, engine::Material* baitiaoMat, float speed, float& originTimeScale);
    void WheelMoveStop(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                       engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                       engine::Material* planeMat, engine::Material* baitiaoMat, float originTimeScale);
    engine::Vector3 GetWorldPosForTireWord(int WheelId, float angle) const;

    // --- wheel colours
    ColorRecords& GetRimColors(bool front);
    // The records GetRimColors would make for the fitted rims, one per part number; nothing stored.
    ColorRecords BuildRimColors(bool front) const;
    static ColorRecord CreateColorConfig(const std::vector<engine::SceneObject*>& partials, bool front);
    void BindRimColor(bool front);
    void BindRimColor(bool front, const ColorRecord& record);
    static void ChangeColor(const ColorRecord& record);
    static void ChangeColor(const ColorRecords& records);
    static void ChangeMaterial(const ColorRecord& record);
    static void ChangeMaterial(const ColorRecords& records);
    void UpdateColorConfigs(bool front, const ColorRecords& records);
    void ChangeFrontRimColor(const ColorRecords& records);
    void ChangeRearRimColor(const ColorRecords& records);
    void ChangeFrontRimColor(const ColorRecord& record);
    void ChangeRearRimColor(const ColorRecord& record);
    void ChangeFrontRimMaterial(const ColorRecord& record);
    void ChangeRearRimMaterial(const ColorRecord& record);
    void ChangeRimNutColor(float r, float g, float b, float a, bool frontWheel, bool rearWheel,
                           const std::vector<int>& indices);
    void ChangeProtectEdgeColor(bool frontWheel, bool rearWheel, const std::string& materialCode, float r, float g,
                                float b, float a);
    ColorRecord GetCaliperColor(bool front);
    ColorRecord GetClosureColor(bool front);
    void BindCaliperColor(bool front, const ColorRecord& record);
    void BindClosureColor(bool front, const ColorRecord& record);
    void ChangeFrontCaliperColor(const ColorRecord& record);
    void ChangeRearCaliperColor(const ColorRecord& record);
    void ChangeFrontCaliperMaterial(const ColorRecord& record);
    void ChangeRearCaliperMaterial(const ColorRecord& record);
    void ChangeFrontClosureColor(const ColorRecord& record);
    void ChangeRearClosureColor(const ColorRecord& record);
    void ChangeFrontClosureMaterial(const ColorRecord& record);
    void ChangeRearClosureMaterial(const ColorRecord& record);

private:
    // Nominal tyre width for the rim width, and the 10 mm steps [below, above] it by aspect.
    static float GetFitKValueForJValue(const Configs::WheelConfig& wheel);
    static std::array<int, 2> GetKValueRangeForBvalue(int BValue);
    // Nominal rim width for the tyre width, and the 0.5 in steps [below, above] it by aspect.
    static float GetFitJValueForKValue(const Configs::WheelConfig& wheel);
    static std::array<int, 2> GetJValueRangeForBvalue(int BValue);

    // The wheel indices an axle operation works on: [first, end).
    struct Span {
        int first, end;
    };
    Span Axle(bool front) const {
        return front ? Span{0, std::min(2, wheelsCount)} : Span{std::min(2, wheelsCount), wheelsCount};
    }
    // Rim, tyre, nut and protector operations: both flags or neither select every wheel.
    Span Selected(bool frontWheel, bool rearWheel) const;
    Configs::WheelConfig& Record(bool front) const { return front ? *frontWheel : *rearWheel; }
    static const Wheel& Factory(bool front);
    float OriginPhi(bool front) const { return front ? originPhiForFrontWheel : originPhiForRearWheel; }

    void ChangeWheelSize(bool front, int size);
    void ChangeWheelJValue(bool front, float J);
    void ChangeWheelETValue(bool front, float ET);
    void ChangeWheelSpacing(bool front, int spacing);
    void ChangeTireKValue(bool front, float KValue);
    void ChangeTireBValue(bool front, float BValue);
    void ChangeBrake(bool front, float value);
    void ChangeTireSurfaceShadow(bool front);
    void ChangeWheelShadow(bool front);
    void ApplyBodyPose();
    void RefitAfterRimSwap(bool front, const Prefab& rim);
    void FitFactoryNuts(int i);
    void ChangeCaliperRecord(bool front, const ColorRecord& record, bool withMaterial);
    void ChangeClosureRecord(bool front, const ColorRecord& record, bool withMaterial);
    std::vector<engine::SceneObject*> AxleParts(bool front, const Nodes& parts) const;
    // Sets the named vertices' x or y from the authored copy plus a shift, on the meshes of the given shadows.
    void ReshapeShadow(std::initializer_list<int> shadowIndices, std::initializer_list<std::pair<int, float>> shifts,
                       int axis);
};
