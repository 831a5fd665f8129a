// The loaded car as the plan store sees it: the car item being customised, the body node with its
// last recorded pose, and the plan record being edited.
#pragma once

#include <memory>
#include <string>

#include "Configs/PlanConfig.h"
#include "engine/SceneObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "Web/Models/CarItem.h"

class CarHelper {
public:
    CarHelper() = delete;

    // The car being customised; set by the car-loading screen before the car is built.
    static std::shared_ptr<Models::CarItem> CarItem;
    // The plan being applied and edited; the same object as PlanHelper::Data.
    static std::shared_ptr<Configs::PlanConfig> Config;
    // The car's "body" node.
    static engine::Ref<engine::SceneObject> CarBody;
    // World position and Euler angles (degrees) of CarBody when its pose was last recorded.
    static engine::Vector3 BodyPosition;
    static engine::Vector3 BodyAngle;

    // The car item's style code; empty without a car item.
    static std::string Name();

private:
    static const bool resetRegistered;
};
