// The lights of the loaded car, and the reasons for the cameras' glow effect.
#pragma once

#include <vector>

#include "Models/LightSetting.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// The reasons for the glow effect, as bit flags.
enum class GlowType { None = 0, Light = 1, Decal = 2, TakePicture = 4 };

class LightingHelper {
public:
    LightingHelper() = delete;

    // The light colour table ("Config/lightcolors"), indexed by a light's colour indices.
    static std::vector<engine::Rgba8> LightColors;
    // The lights the car has now: a copy of the profile's lights made by Prepare.
    static std::vector<LightSetting> Lights;
    // The glow reasons set now (GlowType flags); the glow effect is on while any is set.
    static int glowType;

    // Reads the light colour table and copies the profile's lights.
    static void Prepare();
    // Checks the plan's light choices against the catalogue: a light kit code it does not know is
    // reported.
    static engine::Routine Init();
    // The lights keep what they show.
    static void Clear() {}
    // Adds the reasons; the main camera's glow (and the AR camera's, while AR runs) goes on.
    static void EnableGlow(int flags);
    static void EnableGlow(GlowType flag) { EnableGlow(static_cast<int>(flag)); }
    // Clears the reasons (-1: all); the glow goes off once none is left.
    static void DisableGlow(int flags);
    static void DisableGlow(GlowType flag) { DisableGlow(static_cast<int>(flag)); }
    // Whether the main camera's glow effect is on.
    static bool MainGlowOn();

private:
    static const bool resetRegistered;
};
