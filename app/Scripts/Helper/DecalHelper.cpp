#include "Helper/DecalHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

DecalHelper::DecalList DecalHelper::Decals;
std::vector<engine::Ref<Decal>> DecalHelper::DecalBehaviours;

const bool DecalHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                               Decals.reset();
                                               DecalBehaviours.clear();
                                           }),
                                           true);

void DecalHelper::Prepare() {
    if (engine::SceneObject* body = CarHelper::CarBody.Get())
        engine::SceneObject::Create("decals", body->GetTransform());
}

engine::Routine DecalHelper::Init() {
    Decals = CarHelper::Config() ? CarHelper::Config()->Decals : nullptr;
    if (Decals)
        for (const auto& record : *Decals)
            if (record && !GetDecalById(record->Id))
                FeedbackHelper::ReportLog("贴花资源不存在！ID=" + std::to_string(record->Id));
    co_return;
}

void DecalHelper::Clear() {
    for (const auto& decal : DecalBehaviours)
        if (decal) engine::Object::DestroyNow(decal->GetSceneObject());
    DecalBehaviours.clear();
    if (!Decals) return;
    for (const auto& record : *Decals) {
        if (!record) continue;
        record->Thumb.reset();
        record->Texture.reset();
        record->UnLoad = true;
    }
    Decals->clear();
}

void DecalHelper::UnLoad() {
    if (Decals) Clear();
}

void DecalHelper::UpdateDecalConfig() {
    if (!Decals) return;
    for (size_t i = 0; i < Decals->size(); ++i) {
        const engine::Transform* projector = DecalBehaviours[2 * i]->GetTransform();
        Configs::DecalConfig& record = *(*Decals)[i];
        record.Position = projector->Position();
        record.Forward = projector->Forward();
        record.Angle = projector->Rotation().EulerAngles().z;
    }
}

const Models::CarDecal* DecalHelper::GetDecalById(int decalId) {
    const auto& content = ConfigHelper::GenericContent();
    if (!content) return nullptr;
    for (const auto& category : content->Decals)
        for (const auto& decal : category.Decals)
            if (decal.Id == decalId) return &decal;
    return nullptr;
}
