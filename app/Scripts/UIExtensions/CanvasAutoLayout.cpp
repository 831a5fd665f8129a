/*
 * Compares the screen size with the one last applied on each frame and resizes the rectangle only
 * when it changed. A 1920 by 1080 screen gives a width of about 3641 units.
 */
#include "UIExtensions/CanvasAutoLayout.h"

#include "engine/Screen.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanvasAutoLayout)

namespace {
constexpr float kHeight = 2048;
}

void CanvasAutoLayout::Awake() { canvas = dynamic_cast<RectTransform*>(GetTransform()); }

void CanvasAutoLayout::Update() {
    auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (!canvas || (w == width && h == height)) return;
    width = w;
    height = h;
    canvas->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w * kHeight / h);
    canvas->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, kHeight);
}
