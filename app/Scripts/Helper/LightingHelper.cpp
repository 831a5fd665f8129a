#include "Helper/LightingHelper.h"

#include "Common/GlowEffect.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Models/SettingTables.h"
#include "engine/Engine.h"

std::vector<engine::Rgba8> LightingHelper::LightColors;
std::vector<LightSetting> LightingHelper::Lights;
int LightingHelper::glowType = 0;

const bool LightingHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                                  LightColors.clear();
                                                  Lights.clear();
                                                  glowType = 0;
                                              }),
                                              true);

void LightingHelper::Prepare() {
    LightColors = SettingTables::LightColors();
    Lights = CarHelper::Setting() ? CarHelper::Setting()->Lights : std::vector<LightSetting>{};
}

engine::Routine LightingHelper::Init() {
    const auto plan = CarHelper::Config();
    if (plan && plan->LightOptionals)
        for (const auto& light : *plan->LightOptionals)
            if (light && light->KitCode && *light->KitCode != "Original" && *light->KitCode != "None" &&
                !ConfigHelper::GetLightKitByCode(*light->KitCode))
                FeedbackHelper::ReportLog("无效车灯资源！" + *light->KitCode);
    co_return;
}

namespace {

// The glow effect of the main camera, added switched off when the camera has none yet; none without
// a main camera.
GlowEffect* MainGlow() {
    engine::Camera* camera = CameraHelper::Main.Get();
    if (!camera) return nullptr;
    if (auto* glow = camera->Get<GlowEffect>()) return glow;
    auto* glow = camera->GetSceneObject()->Add<GlowEffect>();
    glow->SetEnabled(false);
    return glow;
}

}  // namespace

// The app has no AR camera yet: the glow follows the reasons on the main camera alone.
void LightingHelper::EnableGlow(int flags) {
    glowType |= flags;
    if (glowType == 0) return;
    if (GlowEffect* glow = MainGlow(); glow && !glow->Enabled()) glow->SetEnabled(true);
}

void LightingHelper::DisableGlow(int flags) {
    glowType &= ~flags;
    if (glowType != 0) return;
    if (GlowEffect* glow = MainGlow(); glow && glow->Enabled()) glow->SetEnabled(false);
}

bool LightingHelper::MainGlowOn() {
    const GlowEffect* glow = MainGlow();
    return glow && glow->Enabled();
}
