#include "Helper/KitHelper.h"

#include "Helper/CarHelper.h"
#include "Models/SettingTables.h"
#include "engine/Engine.h"

std::vector<StandardKitMaterial> KitHelper::StandardKitMaterials;

const bool KitHelper::resetRegistered = (engine::Engine::AddResetHook([] { StandardKitMaterials.clear(); }), true);

void KitHelper::Prepare() {
    if (engine::SceneObject* body = CarHelper::CarBody.Get()) engine::SceneObject::Create("kitroot", body->transform());
    StandardKitMaterials = SettingTables::StandardKitMaterials();
}
