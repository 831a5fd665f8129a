/*
 * Moves a content rectangle within a view by dragging, by the wheel and by its own momentum. The
 * drag and scroll handlers place the content directly; LateUpdate measures its speed during a drag
 * and afterwards lets it coast or springs it back. All of them rely on CalculateOffset, which
 * tells how far the content must move to cover the view again, and write through
 * SetContentAnchoredPosition, which holds a disabled axis still.
 */
#include "engine/UI/ScrollRect.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect)

namespace {
// The distance a drag past an edge by overStretching moves the content: less and less the further.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never reaches it: in a view of 100, a drag 100 past the
    // edge moves the content about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from current towards target, taking about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // Keeps the division below valid when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has reached or passed the target from either side; the content then rests
    // exactly on it with zero speed instead of swinging back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = (result - target) / deltaTime;
    }
    return result;
}

struct Bounds2 {
    Vector2 min, max;
};
}  // namespace

void ScrollRect::SerializeFields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport.Get() : dynamic_cast<RectTransform*>(GetTransform());
}

Vector2 ScrollRect::LocalPointer(Vector2 screenPoint) const {
    return Vector2(ViewRect()->InverseTransformPoint(Vector3(screenPoint)));
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    RectTransform* view = ViewRect();
    if (movementType == MovementType::Unrestricted || !content || !view) return offset;
    Rect viewRect = view->GetRect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // Opposite corners serve as minimum and maximum, which holds while the content is not rotated
    // against the view. Adding delta tests a move before it is made.
    Bounds2 bounds{Vector2(view->InverseTransformPoint(corners[0])) + delta,
                   Vector2(view->InverseTransformPoint(corners[2])) + delta};
    // Content smaller than the view counts as the view's size, around the content's pivot.
    auto axis = [&](float Vector2::*a, float viewMin, float viewMax, float pivot) {
        // Content 40 high in a view of 100 has an excess of 60; with pivot 1 all of it goes below,
        // so the content rests at the top.
        float excess = (viewMax - viewMin) - (bounds.max.*a - bounds.min.*a);
        if (excess > 0) {
            bounds.min.*a -= excess * pivot;
            bounds.max.*a += excess * (1 - pivot);
        }
        float minOffset = viewMin - bounds.min.*a;
        float maxOffset = viewMax - bounds.max.*a;
        // A view from 0 to 100 with content from 20 to 220 gives -20, which closes the gap at the
        // low end. The small tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f)
            offset.*a = minOffset;
        else if (maxOffset > 0.001f)
            offset.*a = maxOffset;
    };
    if (horizontal) axis(&Vector2::x, viewRect.XMin(), viewRect.XMax(), content->Pivot().x);
    if (vertical) axis(&Vector2::y, viewRect.YMin(), viewRect.YMax(), content->Pivot().y);
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    content->SetAnchoredPosition(position);
}

void ScrollRect::OnDragStart(PointerEvent& eventData) {
    if (eventData.button != 0 || !content || !IsActiveAndEnabled()) return;
    // OnDrag works from these two starting points instead of adding up steps, so the grabbed spot
    // stays under the pointer after the content has been held at an edge.
    pointerStart_ = LocalPointer(eventData.position);
    contentStart_ = content->AnchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& eventData) {
    if (!dragging_ || eventData.button != 0 || !content) return;
    Vector2 position = contentStart_ + (LocalPointer(eventData.position) - pointerStart_);
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // The full offset puts the content back at the edge, and the elastic case then gives part of
    // it back: an offset of -100 in a view of 100 leaves it about 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewRect()->GetRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDragEnd(PointerEvent& eventData) {
    if (eventData.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEvent& eventData) {
    // During a drag the next OnDrag would overwrite the wheel's movement, so the wheel is ignored.
    if (!content || !IsActiveAndEnabled() || dragging_) return;
    // The wheel turned away from the user shows what lies above (or, on one horizontal axis, left).
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // With one axis enabled the stronger wheel direction drives it, so a sideways wheel can also
    // scroll a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate brings it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    // The event system skips disabled behaviours, so OnDragEnd may not arrive to clear this flag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    // A frame without elapsed time would divide by zero when the speed is measured.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
        Vector2 position = content->AnchoredPosition();
        auto axis = [&](float Vector2::*a) {
            if (movementType == MovementType::Elastic && offset.*a != 0) {
                // The spring takes over the current velocity, so a fling runs smoothly into the
                // edge.
                float speed = velocity_.*a;
                position.*a = SmoothDamp(position.*a, position.*a + offset.*a, speed, elasticity, dt);
                velocity_.*a = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: a rate of 0.25 halves the speed in half a second, in one frame or many.
                velocity_.*a *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_.*a) < 1) velocity_.*a = 0;
                position.*a += velocity_.*a * dt;
            } else {
                velocity_.*a = 0;
            }
        };
        axis(&Vector2::x);
        axis(&Vector2::y);
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        Vector2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
        // Only part of the new speed is taken in, a fifth at 0.02 seconds, so one uneven frame
        // does not decide the fling.
        velocity_ = Vector2::Lerp(velocity_, moved, dt * 10);
    }
    // Recorded on idle frames too, so that the first frame of a drag measures from a recent
    // position.
    previousPosition_ = content->AnchoredPosition();
}

}  // namespace engine
