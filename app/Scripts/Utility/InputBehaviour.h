// The pointer tracker: samples the mouse or the touches once per frame and keeps what the views
// read through InputHelper: movement, drag length, double click, zoom and pan.
//
// Mouse mode on desktops, touch mode on touch devices; chosen once, when the tracker is created.
// A release ends a press: the drag length and the touch "over UI" flag are cleared at the end of
// that frame, and two releases less than doubleClickTimeout apart (on the clock's exact ticks),
// neither ending a press that began over the UI, give DoubleClick during the frame after the second.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Physics/Collider.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

class InputBehaviour : public engine::Behaviour {
public:
    ENGINE_COMPONENT(InputBehaviour)

    engine::Vector2 position;       // the pointer at the last press or move, screen pixels
    engine::Vector2 deltaPosition;  // movement since the previous frame
    bool doubleClick = false;
    float dragOffset = 0;   // path length moved since the press
    float scaleOffset = 0;  // change of the two fingers' distance since the previous frame
    float doubleClickTimeout = 0.25f;
    // App time (Time::TimeMicros) of the last scene release that did not complete a double click.
    std::optional<int64_t> doubleClickStart;
    float curDist = 0;  // the fingers' distance at the previous two-finger frame

    std::function<bool()> OnGetMouseButton, OnMouseButtonDown, OnMouseButtonUp;
    std::function<float()> OnGetAxisScrollWheel;
    std::function<engine::Vector2()> OnGetPanOffset;
    std::function<void()> OnUpdate;

    bool touchOp = false;
    bool alreadyHitUI = false;

    bool GetMouseButton() const { return OnGetMouseButton(); }
    bool MouseButtonDown() const { return OnMouseButtonDown(); }
    bool MouseButtonUp() const { return OnMouseButtonUp(); }
    float GetAxisScrollWheel() const { return OnGetAxisScrollWheel(); }
    engine::Vector3 GetPanOffset() const { return OnGetPanOffset(); }

    bool DoubleClick() const { return doubleClick; }
    float DragOffset() const { return dragOffset; }
    bool TouchOp() const { return touchOp; }
    engine::Vector2 DeltaPosition() const { return deltaPosition; }
    bool AlreadyHitUI() const { return alreadyHitUI; }
    void SetAlreadyHitUI(bool hit) { alreadyHitUI = hit; }
    // The current touch press began over a UI element.
    bool IsPointerOverUI() const { return isPointerOverUI; }
    // In the frame the left button goes up only: the nearest collider within `distance` on the ray
    // from the camera through the mouse.
    bool Raycast(const engine::Camera& camera, engine::RaycastHit& hit, float distance) const;

protected:
    void Awake() override;
    void Update() override { OnUpdate(); }

private:
    void BindMouse();
    void BindTouch();
    void UpdateMouse();
    void UpdateTouch();
    // Follows the pointer to `to`: the movement since the last frame and the path length.
    void MoveTo(engine::Vector2 to);
    void Release();
    engine::Routine ResetDrag();
    engine::Routine DoubleClickPulse();

    bool isPointerOverUI = false;
    int lastTouchCount = 0;
};
