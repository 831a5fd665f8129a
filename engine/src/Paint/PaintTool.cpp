/*
 * Turns mouse input into strokes on Paintable objects. Update starts, continues and ends a stroke;
 * TouchAt casts a ray from the camera and passes the target it hits to the subclass's Touch, which
 * stamps or fills. The targets touched so far are remembered for the length of the stroke, so each
 * stores its state once, and the end of a stroke is announced only if it touched something.
 */
#include "engine/Paint/PaintTool.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/UI/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PaintBrush)
ENGINE_REGISTER_COMPONENT(PaintFill)

Event<>& PaintTool::StrokeEnded() {
    static Event<> event;
    return event;
}

void PaintTool::SerializeFields(FieldVisitor& v) {
    v("camera", camera);
    v("color", color);
    v("maxDistance", maxDistance);
    v("stepPixels", stepPixels);
}

void PaintTool::Update() {
    const Vector3 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        const EventSystem* events = EventSystem::Current();
        // A press over the interface starts no stroke, so dragging on from there onto a target
        // does not paint.
        pressedOnInterface_ = events && events->IsPointerOverObject();
        if (!pressedOnInterface_) {
            stroking_ = true;
            TouchAt(pointer);
        }
    } else if (stroking_ && Input::GetMouseButton(0) && PaintsAlongTheDrag()) {
        const float distance = (pointer - lastPointer_).Magnitude();
        // With stepPixels 4, a drag of 10 pixels gives ceil(2.5) = 3 steps, the last one exactly
        // at the pointer. The minimum of 0.5 prevents division by zero, and a pointer at rest
        // gives no steps.
        const int steps = static_cast<int>(std::ceil(distance / std::max(stepPixels, 0.5f)));
        // Copied because TouchAt overwrites lastPointer_ on each step.
        const Vector3 from = lastPointer_;
        for (int i = 1; i <= steps; ++i) TouchAt(Vector3::Lerp(from, pointer, static_cast<float>(i) / steps));
    }
    lastPointer_ = pointer;
    // Checked after the press branch, so a press whose button is already up ends its stroke in the
    // same Update.
    if (stroking_ && !Input::GetMouseButton(0)) EndStroke();
}

void PaintTool::OnDisable() {
    if (stroking_) EndStroke();
}

void PaintTool::TouchAt(Vector3 pointer) {
    lastPointer_ = pointer;
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(pointer), hit, maxDistance, layerMask)) return;
    auto* target = hit.collider->Get<Paintable>();
    if (!target || !target->Activated()) return;
    const bool first = std::none_of(touched_.begin(), touched_.end(), [&](const auto& p) { return p.Get() == target; });
    // A tool that does not paint along the drag touches a target once per stroke.
    if (!first && !PaintsAlongTheDrag()) return;
    if (first) {
        // Must precede Touch, so that undo returns to the pixels from before the stroke.
        target->StoreState();
        touched_.emplace_back(target);
    }
    Touch(*target, hit);
}

void PaintTool::EndStroke() {
    stroking_ = false;
    // Read before the list is cleared; the event comes last, so its handlers find the stroke
    // already closed.
    const bool painted = !touched_.empty();
    touched_.clear();
    if (painted) StrokeEnded().Invoke();
}

void PaintBrush::SerializeFields(FieldVisitor& v) {
    PaintTool::SerializeFields(v);
    v("radius", radius);
    v("hardness", hardness);
    v("blend", blend);
}

void PaintBrush::Touch(Paintable& target, const RaycastHit& hit) {
    target.Paint({.center = hit.point,
                  .radius = radius,
                  .color = color,
                  .blend = blend,
                  .hardness = hardness,
                  .shape = shape.get(),
                  .normal = hit.normal});
}

void PaintFill::SerializeFields(FieldVisitor& v) {
    PaintTool::SerializeFields(v);
    v("opacity", opacity);
}

void PaintFill::Touch(Paintable& target, const RaycastHit&) { target.Fill(color, opacity); }

}  // namespace engine
