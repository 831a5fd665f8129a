#include "Helper/KitHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Models/SettingTables.h"
#include "engine/Engine.h"

std::vector<StandardKitMaterial> KitHelper::StandardKitMaterials;

const bool KitHelper::resetRegistered = (engine::Engine::AddResetHook([] { StandardKitMaterials.clear(); }), true);

namespace {

// The catalogue kit of that code that names a bundle, or none (reported).
const Models::CarKit* CatalogueKit(const std::string& code) {
    const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(code);
    if (kit && !kit->Bundle.empty()) return kit;
    FeedbackHelper::ReportLog("无效套件资源！" + code);
    return nullptr;
}

}  // namespace

void KitHelper::Prepare() {
    if (engine::SceneObject* body = CarHelper::CarBody.Get())
        engine::SceneObject::Create("kitroot", body->GetTransform());
    StandardKitMaterials = SettingTables::StandardKitMaterials();
}

engine::Routine KitHelper::Init() {
    const auto plan = CarHelper::Config();
    if (plan && plan->Kit && plan->Kit->Code && !plan->Kit->Code->empty()) CatalogueKit(*plan->Kit->Code);
    if (plan && plan->Optionals)
        for (const auto& optional : *plan->Optionals)
            if (optional && optional->KitCode && *optional->KitCode != "Original" && *optional->KitCode != "None")
                CatalogueKit(*optional->KitCode);
    co_return;
}

void KitHelper::Clear() { UnLoad(); }

void KitHelper::UnLoad() { LoadAnimeHelper::Hide(); }
