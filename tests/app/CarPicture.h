// The set-up of the pictures of the generated car: its factory wheel parts, a camera aimed at it and
// the lights it is drawn under.
#pragma once

#include <cmath>

#include "Helper/CarHelper.h"
#include "engine/Camera.h"
#include "engine/Render/Light.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace car_picture {

// The factory wheel parts of both axles from the car's series bundle, as the wheel loading fills them.
inline void FillFactoryWheels() {
    for (Wheel* wheel : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
        wheel->RimObj = CarHelper::Load<engine::Template>("rim");
        wheel->TireObj = CarHelper::Load<engine::Template>("tyre");
        wheel->BrakeDiscObj = CarHelper::Load<engine::Template>("brakedisc");
        wheel->CaliperObj = CarHelper::Load<engine::Template>("caliper");
        wheel->NutObj = CarHelper::Load<engine::Template>("nut");
    }
}

// Puts the camera at eye, looking at target.
inline void Aim(engine::Camera* camera, engine::Vector3 eye, engine::Vector3 target, float fieldOfView) {
    using engine::Math;
    const engine::Vector3 look = target - eye;
    camera->transform()->SetPosition(eye);
    camera->transform()->SetRotation(engine::Quaternion::Euler(std::atan2(-look.y, std::hypot(look.x, look.z)) * Math::Rad2Deg,
                                                               std::atan2(look.x, look.z) * Math::Rad2Deg, 0));
    camera->fieldOfView = fieldOfView;
}

// A sun from the front left, a weaker fill from behind and a cool ambient light.
inline void LightTheCar() {
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
    sun->Add<engine::Light>()->intensity = 1.2f;
    engine::SceneObject* fill = engine::SceneObject::Create("Fill");
    fill->transform()->SetRotation(engine::Quaternion::Euler(20, 150, 0));
    fill->Add<engine::Light>()->intensity = 0.5f;
    engine::SceneLighting::ambientLight = {0.45f, 0.45f, 0.5f, 1};
}

}  // namespace car_picture
