// Holders of the scene's cameras and the camera behaviour mode.
#pragma once

#include "engine/Camera.h"

class CameraHelper {
public:
    // The main 3D scene camera ("/Vantor/Main Camera").
    static engine::Ref<engine::Camera> Main;
    // The camera that renders the UI canvas ("/UICanvas/UICamera").
    static engine::Ref<engine::Camera> UICamera;
    // The second camera of the side-by-side compare; none while the compare is off.
    static engine::Ref<engine::Camera> Mirror;

    // How the main camera is steered: not at all, orbiting the car, or at eye height.
    enum class BehaviourMode { None = 0, Normal = 1, HumanEyes = 2 };
    static BehaviourMode Mode() { return mode; }
    // Records the mode the camera is steered in.
    static void SwitchBehaviourMode(BehaviourMode behaviourMode) { mode = behaviourMode; }

private:
    static BehaviourMode mode;
    static const bool resetRegistered;
};
