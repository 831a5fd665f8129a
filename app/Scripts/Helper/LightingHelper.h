// The lights of the loaded car.
#pragma once

#include <vector>

#include "Models/LightSetting.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class LightingHelper {
public:
    LightingHelper() = delete;

    // The light colour table ("Config/lightcolors"), indexed by a light's colour indices.
    static std::vector<engine::Rgba8> LightColors;
    // The lights the car has now: a copy of the profile's lights made by Prepare.
    static std::vector<LightSetting> Lights;
    // The glow kinds switched on, as bit flags.
    static int GlowKinds;

    // Reads the light colour table and copies the profile's lights.
    static void Prepare();
    // Checks the plan's light choices against the catalogue: a light kit code it does not know is
    // reported.
    static engine::Routine Init();
    // The lights keep what they show.
    static void Clear() {}
    // Clears those flags from the glow kinds; -1 clears all.
    static void DisableGlow(int flags) { GlowKinds &= ~flags; }

private:
    static const bool resetRegistered;
};
