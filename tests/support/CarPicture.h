// The setting of the offscreen car pictures: the factory wheel parts, the camera and the lights.
#pragma once

#include <cmath>

#include "FactoryWheels.h"
#include "Helper/CarHelper.h"
#include "engine/Camera.h"
#include "engine/Render/Light.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace car_picture {

// The camera at eye looking at target with the field of view over the background, a sun, a fill
// light and the ambient light.
inline void Stage(engine::Camera* camera, engine::Vector3 eye, engine::Vector3 target, engine::Color background,
                  float fieldOfView = 36) {
    using namespace engine;
    const Vector3 look = target - eye;
    camera->GetTransform()->SetPosition(eye);
    camera->GetTransform()->SetRotation(
        Quaternion::Euler(std::atan2(-look.y, std::hypot(look.x, look.z)) * Math::Rad2Deg,
                          std::atan2(look.x, look.z) * Math::Rad2Deg, 0));
    camera->fieldOfView = fieldOfView;
    camera->backgroundColor = background;
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->Add<Light>()->intensity = 1.2f;
    SceneObject* fill = SceneObject::Create("Fill");
    fill->GetTransform()->SetRotation(Quaternion::Euler(20, 150, 0));
    fill->Add<Light>()->intensity = 0.5f;
    SceneLighting::ambientLight = {0.45f, 0.45f, 0.5f, 1};
}

}  // namespace car_picture
