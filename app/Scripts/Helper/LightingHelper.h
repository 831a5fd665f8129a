// The lights of the loaded car, and the reasons for the cameras' glow effect.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Helper/KitBundleHelper.h"
#include "Models/LightSetting.h"
#include "Models/Optional.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class GlowMask;

// The frames of an animated cookie, shown while IsPlaying holds.
struct LightClip {
    bool IsPlaying = true;
    std::vector<std::shared_ptr<engine::Texture2D>> Textures;
};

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
    // The light option whose sub-options the lighting screen lists, and the one being edited.
    static const ::Optional* Partial;
    static const ::Optional* Optional;
    // Brand of the light option last chosen; -1 at start.
    static int BrandIndex;
    // While true, switching the last light off keeps the reason Light.
    static bool NotAllowCloseGlow;
    // The lamp lens part, lit through "50_1", and the prefix of chassis light ids.
    static constexpr std::string_view Lens = "50_8";
    static constexpr std::string_view ChassisLights = "52_";

    // Reads the light colour table and copies the profile's lights.
    static void Prepare();
    // Checks the plan's light choices against the catalogue: a light kit code it does not know is
    // reported.
    static engine::Routine Init();
    // The lights keep what they show.
    static void Clear() {}

    // Partial and its chosen sub-options, flattened.
    static std::vector<const ::Optional*> UpdateOptionals();
    // Switch one light on or off (the lens through "50_1"); unknown ids, missing lamps and repeated
    // switches do nothing.
    static void OpenLight(const std::string& id);
    static void CloseLight(const std::string& id);
    static void OpenAllLights();
    static void CloseAllLights();
    // Puts a lit light's glow on or takes it off, its on-flag unchanged.
    static void UpdateLight(const std::string& id, bool on);
    // Tints a lit light; an unlit one is left alone.
    static void SetLightColor(engine::SceneObject* lamp, const std::string& id, engine::Color color);
    // Chooses brand `index` of Optional, records it in the plan's light records and applies it.
    static void ChangeOptional(int index, const std::shared_ptr<KitBundleHelper>& bundle);
    // Keep Lights in step with the parts on the car: the list's entry of that id joins Lights unless
    // Lights has that id already; a removed light is switched off first.
    static void AddLightSetting(const std::vector<LightSetting>& list, const std::string& id);
    static void RemoveLightSetting(const std::string& id);
    // Adds the reasons; the main camera's glow (and the AR camera's, while AR runs) goes on.
    static void EnableGlow(int flags);
    static void EnableGlow(GlowType flag) { EnableGlow(static_cast<int>(flag)); }
    // Clears the reasons (-1: all); the glow goes off once none is left.
    static void DisableGlow(int flags);
    static void DisableGlow(GlowType flag) { DisableGlow(static_cast<int>(flag)); }
    // Whether the main camera's glow effect is on.
    static bool MainGlowOn();

private:
    static void Light(engine::SceneObject* lamp, const LightSetting& light);
    static void Unlight(engine::SceneObject* lamp, const LightSetting& light);
    static LightSetting* Switched(const std::string& id);
    static engine::Routine PlayAnimation(std::shared_ptr<LightClip> clip, engine::Ref<GlowMask> mask);

    // The running animations, by light id.
    static std::map<std::string, std::shared_ptr<LightClip>> lightClips;
    static std::vector<const ::Optional*> optionals;
    static const bool resetRegistered;
};
