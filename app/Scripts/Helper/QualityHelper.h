// The render quality levels: the render resolution of the 3D pictures, the antialiasing of the main
// and compare cameras and the main camera's ambient occlusion, by level; the level is stored by name in the local setting "Quality".
#pragma once

#include <optional>
#include <string_view>

#include "engine/SceneObject.h"

class QualityHelper {
public:
    QualityHelper() = delete;

    enum class Quality { None = 0, Low = 1, Medium = 2, High = 3 };
    static std::optional<Quality> Parse(std::string_view name);
    static std::string_view NameOf(Quality level);

    // The scene's post-processing object "/PostProcessing"; null when the scene has none.
    static engine::Ref<engine::SceneObject> PostProcessVolume;
    static int originWidth, originHeight;

    // Once per start, after the first scene's objects are made: finds "/PostProcessing" (without it,
    // nothing else), records the native resolution and applies the stored level, saving it.
    static void Init();
    // High: the native resolution, antialiasing and ambient occlusion on; Medium: 0.8 of it,
    // antialiasing on, occlusion off; Low: 0.6 of it, both off; None: nothing changes. Saving stores the level's name (None's too).
    static void SetQuality(Quality level, bool saveCongfig);
    // Post-process antialiasing of the main camera and of the compare camera while it exists.
    static void EnableAntialiasing(bool isOn);
    static void FastModeAntialiasing(bool fastMode);
    // The post-processing volume and the main camera's post-processing layer together: on while a car is loaded.
    static void EnablePostProcessing(bool isOn);
    // The main camera's ambient occlusion and depth of field (the photo screens).
    static void EnableAO(bool isOn);
    static void EnableDepthOfField(bool isOn);

private:
    static const bool resetRegistered;
};
