// Holders of the scene's cameras.
#pragma once

#include "engine/Camera.h"

class CameraHelper {
public:
    // The main 3D scene camera ("/Vantor/Main Camera").
    static engine::Ref<engine::Camera> Main;
    // The camera that renders the UI canvas ("/UICanvas/UICamera").
    static engine::Ref<engine::Camera> UICamera;
};
