/*
 * Maps named quality levels to render resolution, antialiasing and ambient occlusion, and switches
 * single camera effects on request. Init has to run before SetQuality, because it records the
 * screen size that the levels scale from; until then both sizes are 0. Effects are written
 * straight to the cameras present at the time of the call, so a camera that opens later does not
 * get them from here.
 */
#include "Helper/QualityHelper.h"

#include <array>
#include <string>
#include <utility>

#include "Helper/CameraHelper.h"
#include "Helper/ConfigHelper.h"
#include "engine/Engine.h"
#include "engine/Screen.h"

using namespace engine;

Ref<SceneObject> QualityHelper::PostProcessVolume;
int QualityHelper::originWidth = 0;
int QualityHelper::originHeight = 0;

// The comma expression registers the hook during static initialisation and then yields true. After
// a reset the volume and sizes are empty, so Init must run again.
const bool QualityHelper::resetRegistered = (Engine::AddResetHook([] {
                                                 PostProcessVolume = nullptr;
                                                 originWidth = originHeight = 0;
                                             }),
                                             true);

namespace {
// NameOf indexes this table by the numeric value of the level, so the rows must stay in enum
// order.
constexpr std::array<std::pair<std::string_view, QualityHelper::Quality>, 4> kNames{{
    {"None", QualityHelper::Quality::None},
    {"Low", QualityHelper::Quality::Low},
    {"Medium", QualityHelper::Quality::Medium},
    {"High", QualityHelper::Quality::High},
}};

// The main camera, then the compare camera when it is open.
template <class Change>
void ForSceneCameras(Change change) {
    for (Camera* camera : {CameraHelper::Main.Get(), CameraHelper::Mirror.Get()})
        if (camera) change(camera->effects);
}
}  // namespace

std::optional<QualityHelper::Quality> QualityHelper::Parse(std::string_view name) {
    // The match is exact and case-sensitive: "Low" is found, "low" gives nullopt.
    for (const auto& [text, level] : kNames)
        if (text == name) return level;
    return std::nullopt;
}

std::string_view QualityHelper::NameOf(Quality level) { return kNames[static_cast<size_t>(level)].first; }

void QualityHelper::Init() {
    PostProcessVolume = SceneObject::Find("/PostProcessing");
    if (!PostProcessVolume) return;
    // Levels scale from these sizes, not from the current resolution: Low chosen after Medium
    // gives 0.6 of the width, not 0.48.
    originWidth = Screen::Width();
    originHeight = Screen::Height();
    // An unknown stored name changes neither the rendering nor the config.
    if (const auto level = Parse(ConfigHelper::Quality())) SetQuality(*level, true);
}

void QualityHelper::SetQuality(Quality level, bool saveCongfig) {
    // Products truncated towards zero.
    const auto scaled = [](int size, double factor) { return static_cast<int>(factor * size); };
    // For a 1366 x 768 screen, Low gives 819 x 460 (from 819.6 and 460.8).
    switch (level) {
        case Quality::High:
            GraphicsQuality::SetRenderResolution(originWidth, originHeight);
            EnableAntialiasing(true);
            EnableAO(true);
            break;
        case Quality::Medium:
            GraphicsQuality::SetRenderResolution(scaled(originWidth, 0.8), scaled(originHeight, 0.8));
            EnableAntialiasing(true);
            EnableAO(false);
            break;
        case Quality::Low:
            GraphicsQuality::SetRenderResolution(scaled(originWidth, 0.6), scaled(originHeight, 0.6));
            EnableAntialiasing(false);
            EnableAO(false);
            break;
        // Leaves resolution and effects as they are; the name is still saved below when asked.
        case Quality::None: break;
    }
    if (saveCongfig) ConfigHelper::SetQuality(std::string(NameOf(level)));
}

void QualityHelper::EnableAntialiasing(bool isOn) {
    ForSceneCameras([isOn](CameraEffects& effects) { effects.fastAntialiasing = isOn; });
}

void QualityHelper::FastModeAntialiasing(bool fastMode) {
    ForSceneCameras([fastMode](CameraEffects& effects) { effects.fastMode = fastMode; });
}

void QualityHelper::EnablePostProcessing(bool isOn) {
    if (PostProcessVolume) PostProcessVolume->SetActive(isOn);
    // Reaches the main camera only, while the antialiasing switches also reach the compare camera.
    if (CameraHelper::Main) CameraHelper::Main->effects.postProcessLayer = isOn;
}

void QualityHelper::EnableAO(bool isOn) {
    if (CameraHelper::Main) CameraHelper::Main->effects.ambientOcclusion = isOn;
}

void QualityHelper::EnableDepthOfField(bool isOn) {
    if (CameraHelper::Main) CameraHelper::Main->effects.depthOfField = isOn;
}
