#include "Helper/CarHelper.h"

#include "engine/Engine.h"

std::shared_ptr<Models::CarItem> CarHelper::CarItem;
std::shared_ptr<Configs::PlanConfig> CarHelper::Config;
engine::Ref<engine::SceneObject> CarHelper::CarBody;
engine::Vector3 CarHelper::BodyPosition;
engine::Vector3 CarHelper::BodyAngle;

const bool CarHelper::resetRegistered = (engine::Engine::AddResetHook([] {
    CarItem.reset();
    Config.reset();
    CarBody = nullptr;
    BodyPosition = {};
    BodyAngle = {};
}), true);

std::string CarHelper::Name() {
    return CarItem && CarItem->Style ? CarItem->Style->Code : std::string();
}
