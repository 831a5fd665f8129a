// The ride-height handles of the suspension screen: four bars in the 3D scene beside the wheels (two
// an axle), turned towards the camera and moved sideways with the wheel spacers. Dragging a handle
// sets its axle's ride height live and records one undo step on release.
#pragma once

#include <array>

#include "Models/CarSettingProfile.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Physics/Collider.h"
#include "engine/SceneObject.h"

class SceneMarker;

class ShockSubView : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ShockSubView)

    // Handle heights in the world: the suspension's range spans these.
    static constexpr float kLowestY = 0.165f, kHighestY = 0.935f;
    // The handle height of a ride height h, and the ride height of a handle height y.
    static float HandleY(const CarShock& shock, float h);
    static float HeightOf(const CarShock& shock, float y);

    // Takes the record; with resetHeight both axles go to its own height first.
    void Refresh(const CarShock& record, bool resetHeight);
    void SetHuatiaoPos();
    void ModifyFrontChassisHeight(float height);
    void ModifyBehindChassisHeight(float height);
    void RefreshShockTarget();
    void ModifyBizhendian(int index, float targetY, float height);
    void ShowBizhendian(engine::SceneObject* handle);
    void HideBizhendian(engine::SceneObject* handle);

    engine::Ref<engine::SceneObject> huatiaoObj;
    std::array<engine::Ref<engine::SceneObject>, 4> huatiao;
    std::array<engine::Vector3, 4> initPos_huatiao{};
    std::array<engine::Ref<engine::SceneObject>, 4> bizhendians;
    std::array<engine::Ref<SceneMarker>, 4> showShockTexts;
    float offset_Front = 0, lastOffset_Front = 0, offset_Rear = 0, lastOffset_Rear = 0;
    engine::RaycastHit hit{};
    int hitLinkedValue = 0;
    engine::Ref<engine::SceneObject> bizhendian;
    bool front = true;
    float lastChassisHeight = 0;
    engine::Vector3 mScreenLastPosition{};
    bool hasHit = false;
    int textValue = 0, linkedValue = 0;
    CarShock shock;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Press();
    void Drag();
    void Release();
    // The axle's ride height, its tyre shadow and the body pose.
    static void SetHeight(bool frontAxle, float height);
    void PlaceAxle(bool frontAxle);
    void SetLabels(int from, int to, float height);
    void ShowHandles(bool show);
    float WorldY(engine::Vector3 screen) const;
};
