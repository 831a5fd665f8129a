#include "Helper/LightingHelper.h"

#include "Helper/CarHelper.h"
#include "Models/SettingTables.h"
#include "engine/Engine.h"

std::vector<engine::Rgba8> LightingHelper::LightColors;
std::vector<LightSetting> LightingHelper::Lights;

const bool LightingHelper::resetRegistered = (engine::Engine::AddResetHook([] {
    LightColors.clear();
    Lights.clear();
}), true);

void LightingHelper::Prepare() {
    LightColors = SettingTables::LightColors();
    Lights = CarHelper::Setting() ? CarHelper::Setting()->Lights : std::vector<LightSetting>{};
}
