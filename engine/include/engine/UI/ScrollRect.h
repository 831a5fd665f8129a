// A scroll view: moves its content inside the viewport by dragging and by the wheel, along the
// allowed axes. Unless Unrestricted, the content is kept over the viewport: Elastic lets a drag pull
// it past an edge with growing resistance and springs it back; Clamped stops it at the edge. After a
// drag, inertia keeps the content moving, slowing to decelerationRate of its speed per second.
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/UI/PointerEvents.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IDragStartHandler,
                   public IDragHandler,
                   public IDragEndHandler,
                   public IScrollHandler {
public:
    ENGINE_COMPONENT(ScrollRect)
    void SerializeFields(FieldVisitor& v) override;

    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;  // content units per wheel notch

    // Content units per second.
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnDragStart(PointerEvent& eventData) override;
    void OnDrag(PointerEvent& eventData) override;
    void OnDragEnd(PointerEvent& eventData) override;
    void OnScroll(PointerEvent& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    Vector2 LocalPointer(Vector2 screenPoint) const;
    // How far the content must move to lie over the viewport once moved by delta; zero where it does.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
};

}  // namespace engine
