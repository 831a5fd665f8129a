// The look-around camera inside the car: drags turn the view in place, the zoom gesture changes the
// field of view between 30 and 90, and a pan slides the camera horizontally within `limitBounds`
// (a box of size zero: anywhere). Its users switch the rigs off and enable it directly.
#pragma once

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

class PanoramicBehaviour : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PanoramicBehaviour)

    engine::Bounds limitBounds;
    float rotationX = 0;  // target yaw, degrees
    float rotationY = 0;  // target pitch
    float targetFov = 60;
    engine::Ref<engine::Camera> myCamera;

    // Yaw within -360..360 and pitch within -90..90, taken at once.
    void EulerAngles(engine::Vector2 angles);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Pan(engine::Vector3 offset);
};
