#include "Helper/WheelsBehaviour.h"

#include <utility>

#include "engine/Transform.h"

using engine::SceneObject;

void WheelsBehaviour::Prepare(SceneObject* carRoot) {
    StandardWheel = std::make_shared<Configs::WheelConfig>();
    StandardWheel->JValue = 8;
    StandardWheel->RimSize = 17;
    StandardWheel->Tire = std::make_shared<Configs::TireConfig>();
    StandardWheel->Tire->Diameter = 701.8f;
    StandardWheel->Tire->KValue = 225;
    StandardWheel->Tire->BValue = 60;

    car = carRoot;
    engine::Transform* body = carRoot->transform()->Find("body");
    engine::Transform* points = carRoot->transform()->Find("wheels");
    carbody = body ? body->sceneObject() : nullptr;
    wheel = points ? points->sceneObject() : nullptr;
    wheelsCount = points ? points->ChildCount() : 0;
}

void WheelsBehaviour::PrepareForWheel() {}
void WheelsBehaviour::PrepareForTire() {}
void WheelsBehaviour::PrepareForBrake() {}
void WheelsBehaviour::PrepareForShadows() {}

void WheelsBehaviour::Init(std::shared_ptr<Configs::WheelConfig> front, std::shared_ptr<Configs::WheelConfig> rear) {
    frontWheel = std::move(front);
    rearWheel = std::move(rear);
}
