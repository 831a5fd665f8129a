/*
 * Fits a canvas's root rectangle to the screen and keeps track of which canvases are enabled.
 * OnEnable adds a raw pointer to a shared list and OnDisable takes it out again, so a canvas must
 * be disabled before it is destroyed. ActiveCanvases hands out a sorted copy and leaves the list
 * in enabling order.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UI/CanvasScaler.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

namespace {
// Enabled canvases, in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::SerializeFields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("worldCamera", worldCamera);
    v("sortingOrder", sortingOrder);
}

float Canvas::ScaleFactor() const {
    auto* scaler = Get<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ComputeScaleFactor() : 1.0f;
}

void Canvas::Refresh() {
    auto* root = dynamic_cast<RectTransform*>(GetTransform());
    if (!root) return;
    float s = ScaleFactor();
    Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({0, 0});
    root->SetPivot({0.5f, 0.5f});
    // Size is divided by the factor that the local scale multiplies back: a screen 1920 wide at
    // factor 2 gives a root 960 units wide, scaled by 2.
    root->SetSizeDelta(screen / s);
    root->SetLocalPosition({screen.x / 2, screen.y / 2, 0});
    root->SetLocalScale({s, s, 1});
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    Refresh();
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> canvases = EnabledCanvases();
    // The stable sort leaves canvases of equal sortingOrder in the order they were enabled.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace engine
