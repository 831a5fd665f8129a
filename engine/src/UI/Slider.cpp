/*
 * Keeps a value within a range and lets the pointer set it along the track. Presses and drags
 * become a fraction of the track's length, then a value; Set limits it, moves the fill and handle,
 * and notifies listeners.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider)

void Slider::SerializeFields(FieldVisitor& v) {
    Selectable::SerializeFields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("wholeNumbers", wholeNumbers);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("value", value_);
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero, so they give 0. A reversed range works as well: 5 between
    // 10 and 0 gives 0.5.
    return maxValue_ == minValue_ ? 0 : Math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its bounds in ascending order, and minValue_ may be the larger one.
    value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers) value = std::round(value);
    // Dragging within the same whole number therefore raises no event.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    auto* track = dynamic_cast<RectTransform*>(GetTransform());
    if (!track || !IsInteractable()) return;
    const Rect r = track->GetRect();
    const Vector3 local = track->InverseTransformPoint(Vector3(screenPoint));
    const bool vertical = direction == Direction::BottomToTop;
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // On a track 200 wide, a pointer 50 from the left gives 0.25, which in a range from 0 to 10
    // means 2.5.
    float t = Math::Clamp01(((vertical ? local.y - r.YMin() : local.x - r.XMin())) / length);
    SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

// A press that began on another control inside the slider (a reset button) belongs to that control.
bool Slider::PressedOnInnerControl(const PointerEvent& eventData) const {
    // The walk stops below the slider, which is itself a Selectable and would otherwise block its
    // own presses.
    for (Transform* t = eventData.pointerPressRaycast ? eventData.pointerPressRaycast->GetTransform() : nullptr;
         t && t != GetTransform(); t = t->Parent())
        if (t->GetSceneObject()->Get<Selectable>()) return true;
    return false;
}

void Slider::OnPointerDown(PointerEvent& eventData) {
    if (!PressedOnInnerControl(eventData)) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEvent& eventData) {
    // Judged by where the press began, so a drag that started on an inner control never moves the
    // slider, even once the pointer is over the track.
    if (!PressedOnInnerControl(eventData)) SetFromPointer(eventData.position);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical = direction == Direction::BottomToTop;
    if (fillRect) {
        fillRect->SetAnchorMin({0, 0});
        // The anchors do the sizing: at 0.25 a horizontal fill spans the first quarter of its
        // parent.
        fillRect->SetAnchorMax(vertical ? Vector2{1, t} : Vector2{t, 1});
    }
    if (handleRect) {
        // Both anchors share t along the track, so the handle moves without stretching.
        handleRect->SetAnchorMin(vertical ? Vector2{0, t} : Vector2{t, 0});
        handleRect->SetAnchorMax(vertical ? Vector2{1, t} : Vector2{t, 1});
    }
}

}  // namespace engine
