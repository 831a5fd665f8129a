// The pointer vocabulary of every 3D view, the same on desktops and touch devices. Views poll it
// from their per-frame code; the values are those the tracker (InputBehaviour) took this frame.
//
// Conventions resting on it: a release with DragOffset below 10 pixels is a tap; a held press with
// DragOffset above 5 pixels is a drag; while AlreadyHitUI holds, the camera ignores the pointer.
#pragma once

#include "Utility/InputBehaviour.h"

class InputHelper {
public:
    InputHelper() = delete;

    // Mouse: left button held. Touch: exactly one finger, down since an earlier frame.
    static bool GetMouseButton();
    // Mouse: left button went down. Touch: the first finger landed.
    static bool MouseButtonDown();
    // Mouse: left button went up. Touch: the first finger lifted.
    static bool MouseButtonUp();
    static float GetAxisX();
    static float GetAxisY();
    static engine::Vector2 GetDeltaPosition();
    // Zoom: the wheel, or two fingers moving apart or together.
    static float GetAxisScrollWheel();
    // Pan: the pointer's movement with the right button held, or two fingers moving the same way.
    static engine::Vector3 GetPanOffset();

    static bool DoubleClick();
    static float DragOffset();
    static bool TouchOp();
    // The current press began over the UI; callers may overrule it until the next press or release.
    static bool AlreadyHitUI();
    static void SetAlreadyHitUI(bool hit);
    // An event system exists and the mouse is over a UI element, or the current touch press began
    // over one.
    static bool IsPointerOverUI();
    // In the frame the left button goes up only: the nearest collider within `distance` on the ray
    // from the camera through the mouse (hit filled).
    static bool Raycast(const engine::Camera& camera, engine::RaycastHit& hit, float distance);

private:
    // The tracker on the persistent object "Input", made on first use (and again after a reset).
    static InputBehaviour* Tracker();
    static engine::Ref<InputBehaviour> input;
};
