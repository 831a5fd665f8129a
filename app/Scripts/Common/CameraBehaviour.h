// Base of the rigs that steer the main camera; one of them is enabled at a time (CameraHelper).
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

class CameraBehaviour : public engine::Behaviour {
public:
    // The rig's target angles (yaw, pitch) in degrees.
    virtual engine::Vector2 Angle() const = 0;
    // New target angles; the rig turns there in its per-frame step.
    virtual void EulerAngles(engine::Vector2 angle) = 0;
    // Moves the rig's centre to a world point.
    virtual void CenterPoint(engine::Vector3 point) = 0;
    // New target angles, with the camera placed there at once.
    virtual void EulerAnglesNonDamping(engine::Vector2 angle) = 0;
};
