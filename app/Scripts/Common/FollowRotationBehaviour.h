// The orbit rig of the main camera: drags turn it round its target, the wheel or a pinch zooms it,
// and line-casts against the layers "Environment" and "Shell" keep it out of the scenery and the body.
#pragma once

#include "Common/CameraBehaviour.h"
#include "engine/Camera.h"
#include "engine/Transform.h"

class FollowRotationBehaviour : public CameraBehaviour {
public:
    ENGINE_COMPONENT(FollowRotationBehaviour)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> target;  // the orbit centre
    float mSpeed = 100;                     // scroll input × mSpeed changes the desired distance
    float yMinLimit = 5, yMaxLimit = 90;    // pitch limits, degrees
    float distance = 150;
    float minDistance = 100, maxDistance = 200;
    float x = 0, y = 0;  // target yaw and pitch
    bool enableSpeedScale = true;
    float speedScale = 1;
    engine::Ref<engine::Camera> myCamera;
    float radius = 0;  // how far a pan may move the target from centerPt
    engine::Vector3 centerPt;
    bool translatable = false;
    float desiredDistance = 0;
    float allowDistance = 0;
    float allowSurfaceDistance = 0.5f;

    engine::Vector2 Angle() const override { return {x, y}; }
    void EulerAngles(engine::Vector2 angle) override;
    void CenterPoint(engine::Vector3 point) override;
    void EulerAnglesNonDamping(engine::Vector2 angle) override;

    // Target back on its start position, the camera placed on it along its current view.
    void ResetCenterPoint();
    void SetTranslatable(bool value);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float ClampPitch(float pitch) const;
    void Zoom(float scroll, float deltaTime);
    void Pan();
};
