/*
 * Finds the next control from positions on the screen, not from links set between controls. On
 * Tab, Update scores the usable controls against the selected one and hands the winner to the
 * event system. The candidates are collected anew on each press, so controls that were hidden or
 * disabled since then drop out.
 */
#include "UIExtensions/InputNavigation.h"

#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Selectable.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(InputNavigation)

namespace {
// The controls that can take the focus, in drawing order.
std::vector<Selectable*> Selectables() {
    std::vector<Selectable*> out;
    for (Canvas* canvas : Canvas::ActiveCanvases())
        for (Selectable* s : canvas->GetAllInChildren<Selectable>())
            if (s->IsActiveAndEnabled() && s->IsInteractable()) out.push_back(s);
    return out;
}

Vector2 CentreOf(const Component* c) {
    auto* rect = dynamic_cast<RectTransform*>(c->GetTransform());
    if (!rect) return Vector2(c->GetTransform()->Position());
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre wherever the pivot
    // lies.
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The control below `from` in the navigation order: of those whose centre lies lower, the one most
// nearly straight below and closest.
Selectable* Below(const SceneObject* from) {
    Selectable* best = nullptr;
    float bestScore = 0;
    Vector2 origin = CentreOf(from->GetTransform());
    for (Selectable* s : Selectables()) {
        if (s->GetSceneObject() == from) continue;
        Vector2 offset = CentreOf(s) - origin;
        float down = -offset.y;
        // y grows upwards, so a positive value means lower on the screen; controls level with the
        // origin are left out.
        if (down <= 0) continue;
        // This is the cosine of the angle from straight down divided by the distance. A control
        // 100 straight below scores 0.01; one 100 below and 100 aside, or 200 straight below,
        // scores 0.005. On a tie the earlier control stays.
        float score = down / (offset.x * offset.x + offset.y * offset.y);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* FirstInputField() {
    for (Selectable* s : Selectables())
        if (dynamic_cast<InputField*>(s)) return s;
    return nullptr;
}
}  // namespace

void InputNavigation::Update() {
    if (!system || !Input::GetKeyDown(Key::Tab)) return;
    SceneObject* selected = system->SelectedObject();
    Selectable* next = selected ? Below(selected) : nullptr;
    // With no text field either, the focus stays where it is.
    if (!next) next = FirstInputField();
    if (next) system->SetSelectedObject(next->GetSceneObject());
}
