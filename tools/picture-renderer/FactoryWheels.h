// The profile's factory wheel parts from the series bundle, as the wheel loading fills them, so that
// a car assembled next has wheels. Shared by the picture renderer and the tests' car pictures.
#pragma once

#include "Helper/CarHelper.h"
#include "engine/Template.h"

namespace car_picture {

inline void FitFactoryWheelParts() {
    for (Wheel* wheel : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()}) {
        wheel->RimObj = CarHelper::Load<engine::Template>("rim");
        wheel->TireObj = CarHelper::Load<engine::Template>("tyre");
        wheel->BrakeDiscObj = CarHelper::Load<engine::Template>("brakedisc");
        wheel->CaliperObj = CarHelper::Load<engine::Template>("caliper");
        wheel->NutObj = CarHelper::Load<engine::Template>("nut");
    }
}

}  // namespace car_picture
