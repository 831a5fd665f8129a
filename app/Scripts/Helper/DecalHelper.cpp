#include "Helper/DecalHelper.h"

#include "Helper/CarHelper.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

DecalHelper::DecalList DecalHelper::Decals;
std::vector<engine::Ref<Decal>> DecalHelper::DecalBehaviours;

const bool DecalHelper::resetRegistered = (engine::Engine::AddResetHook([] {
    Decals.reset();
    DecalBehaviours.clear();
}), true);

void DecalHelper::Prepare() {
    if (engine::SceneObject* body = CarHelper::CarBody.Get()) engine::SceneObject::Create("decals", body->transform());
}

void DecalHelper::UpdateDecalConfig() {
    if (!Decals) return;
    for (size_t i = 0; i < Decals->size(); ++i) {
        const engine::Transform* projector = DecalBehaviours[2 * i]->transform();
        Configs::DecalConfig& record = *(*Decals)[i];
        record.Position = projector->Position();
        record.Forward = projector->Forward();
        record.Angle = projector->Rotation().EulerAngles().z;
    }
}
