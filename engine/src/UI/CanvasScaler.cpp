/*
 * Works out the canvas scale, either a fixed number or one derived from how the screen compares
 * with a reference resolution.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/UI/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler)

void CanvasScaler::SerializeFields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
}

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    if (uiScaleMode == ScaleMode::WholeReference) return std::exp2(std::min(logWidth, logHeight));
    // Blending logarithms lets opposite ratios cancel: a screen twice the reference width and half
    // its height gives 1 and -1, which at 0.5 blend to 0, a scale of 1.
    return std::exp2(Math::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution = resolution;
    if (auto* canvas = Get<Canvas>()) canvas->Refresh();
}

}  // namespace engine
