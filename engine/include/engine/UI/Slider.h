// A control that picks a number between minValue and maxValue by pressing or dragging along its
// rectangle, left to right or bottom to top. The fill rectangle spans the track up to the value; the
// handle sits at it.
#pragma once

#include "engine/Event.h"
#include "engine/RectTransform.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Selectable.h"

namespace engine {

class Slider : public Selectable, public IPressHandler, public IDragHandler {
public:
    ENGINE_COMPONENT(Slider)
    void SerializeFields(FieldVisitor& v) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    enum class Direction { LeftToRight, BottomToTop };
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // The range; the value is clamped into it, telling the listeners when that changes it.
    void SetRange(float min, float max);
    float GetValue() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); the listeners hear of a change only.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // Where the value lies in the range, 0..1.
    float NormalizedValue() const;

    void OnPointerDown(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    bool PressedOnInnerControl(const PointerEvent& eventData) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace engine
