// The lights of the loaded car.
#pragma once

#include <vector>

#include "Models/LightSetting.h"
#include "engine/Math.h"

class LightingHelper {
public:
    LightingHelper() = delete;

    // The light colour table ("Config/lightcolors"), indexed by a light's colour indices.
    static std::vector<engine::Rgba8> LightColors;
    // The lights the car has now: a copy of the profile's lights made by Prepare.
    static std::vector<LightSetting> Lights;

    // Reads the light colour table and copies the profile's lights.
    static void Prepare();

private:
    static const bool resetRegistered;
};
