// The scene's cameras and the rig that steers the main camera: the orbit rig (mode Normal), the
// eye-height rig (mode HumanEyes) or none; and the blurred backdrop behind menu screens.
#pragma once

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class CameraBehaviour;
class FollowRotationBehaviour;
class ImitatedHumanEyes;

class CameraHelper {
public:
    CameraHelper() = delete;

    // The main 3D scene camera ("/Vantor/Main Camera").
    static engine::Ref<engine::Camera> Main;
    // The camera that renders the UI canvas ("/UICanvas/UICamera").
    static engine::Ref<engine::Camera> UICamera;
    // The second camera of the stock/modified compare while it is open; null otherwise.
    static engine::Ref<engine::Camera> Mirror;

    // How the main camera is steered: not at all, orbiting the car, or at eye height.
    enum class BehaviourMode { None = 0, Normal = 1, HumanEyes = 2 };
    // The mode last switched to.
    static BehaviourMode Mode() { return mode; }
    // Enables the rig of the mode and disables the other; None disables both. A compare camera's
    // field of view follows (46 over 1 s at eye height, 30 at once otherwise).
    static void SwitchBehaviourMode(BehaviourMode behaviourMode);

    // The enabled rig; null in mode None and while rigs are switched off.
    static CameraBehaviour* Behaviour();
    // The orbit rig on the main camera; null without one.
    static FollowRotationBehaviour* Orbit();
    // The eye-height rig on the main camera; null without one.
    static ImitatedHumanEyes* Eyes();

    // Whether a rig may drive the camera. Off: the orbit target back on its start and both rigs
    // disabled. On: the default view (Reset) and the rig of the mode enabled.
    static bool EnableBehaviour() { return enableBehaviour; }
    static void SetEnableBehaviour(bool enable);

    // The orbit rig back at distance 6.5 (4 to 20), centred, at yaw 205 and its lowest pitch; the
    // eye-height rig's yaw back to -150.
    static void Reset();
    // Turns the active rig towards (yaw, pitch) with its damping; nothing without one.
    static void Angle(engine::Vector2 angle);
    // Moves the active rig's orbit target; nothing without one.
    static void CenterPoint(engine::Vector3 point);

    // Shows the main camera's child "BlurTarget"; true when this call made it visible.
    static bool ShowBlurEasing();
    static void HideBlurEasing();

private:
    static engine::SceneObject* BlurTarget();

    static BehaviourMode mode;
    static engine::Ref<CameraBehaviour> behaviour;
    static engine::Ref<engine::SceneObject> blurTarget;
    static bool enableBehaviour;
    static const bool resetRegistered;
};
