#include "Helper/LightingHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Models/SettingTables.h"
#include "engine/Engine.h"

std::vector<engine::Rgba8> LightingHelper::LightColors;
std::vector<LightSetting> LightingHelper::Lights;
int LightingHelper::GlowKinds = 0;

const bool LightingHelper::resetRegistered = (engine::Engine::AddResetHook([] {
    LightColors.clear();
    Lights.clear();
    GlowKinds = 0;
}), true);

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
