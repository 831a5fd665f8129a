// The eye-height rig of the main camera: the eye walks round the car on a capsule-shaped path made
// from the car's wheel positions, facing the car. Horizontal drags walk, vertical drags raise or
// lower the eye, the zoom gesture widens or narrows the path, and a look-around gesture (two fingers,
// or the right mouse button) turns the view freely until it swings back to the car.
#pragma once

#include <string>

#include "Common/CameraBehaviour.h"
#include "engine/Camera.h"
#include "engine/Physics/Collider.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

class ImitatedHumanEyes : public CameraBehaviour {
public:
    ENGINE_COMPONENT(ImitatedHumanEyes)

    float x = 0;  // yaw of "AroundObj" round the centre, degrees
    float current_Y = 1.2f;
    float min_Y = 0.3f, max_Y = 1.6f;
    float shell_WaySmall_CurrentRadius = 0;
    float distance_aroundObj = 13;
    float carWidth = 0, carLength = 0;
    float currentViewHeight = 0;
    engine::Vector3 front_car, back_car;  // look targets at the ends of the path's straight part
    std::string currentCarName;
    bool isSettingInitialData = false;
    bool isStartSettingHeight = false, isSettingDistance = false, isLooking = false, isReRotation = false;
    bool isContrast = false;  // this instance only mirrors the main camera

    engine::Vector2 Angle() const override { return {x, 0}; }
    void EulerAngles(engine::Vector2 angle) override { x = angle.x; }
    void CenterPoint(engine::Vector3) override {}
    void EulerAnglesNonDamping(engine::Vector2 angle) override { x = angle.x; }

    // The eye point the camera takes; null before the path objects exist.
    engine::Transform* DirObj() const { return dirObj_.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void CreatePathObjects(engine::Transform* center);
    // Builds the paths for the current car; false without a car, its wheel "wheels/w1" or its shell.
    bool SettingInitialData();
    // The path radius and everything sized by it.
    void SetPathRadius(float radius);
    void PlaceAroundObj();
    // Follows the guide capsule in from "AroundObj" and puts "WayBigAroundObj" on it; false on a miss.
    bool TouchGuide();
    // The look target for a point along the car: an end's target beyond the straight part.
    engine::Vector3 LookTarget(engine::Vector3 point, float acrossHeight) const;
    void Look();
    bool LookGestureHeld() const;
    void TweenFieldOfView(float to);

    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Transform> center_, aroundObj_, wayBigAroundObj_, dirObj_;
    engine::Ref<engine::CapsuleCollider> waySmall_, wayBig_;
    engine::Ref<engine::SceneObject> shell_;
    engine::Tween radiusTween_, aroundTween_, fieldOfViewTween_;
};
