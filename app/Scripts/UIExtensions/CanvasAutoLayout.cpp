#include "UIExtensions/CanvasAutoLayout.h"

#include "engine/Screen.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CanvasAutoLayout)

namespace {
constexpr float kHeight = 2048;
}

void CanvasAutoLayout::Awake() { canvas = dynamic_cast<RectTransform*>(transform()); }

void CanvasAutoLayout::Update() {
    auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!canvas || (w == width && h == height)) return;
    width = w;
    height = h;
    canvas->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w * kHeight / h);
    canvas->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, kHeight);
}
