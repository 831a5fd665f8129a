// Keys, the mouse, its wheel and the touches as seen in the current frame. The window and tests
// feed them between frames; what they feed takes effect at the next frame.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

enum class Key {
    None,
    Escape,
    Return,
    Backspace,
    Tab,
    Space,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Z,
    Y,
    LeftControl,
    RightControl
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static Vector3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement in this frame, in notches (y > 0 away from the user).
    static Vector2 ScrollDelta();

    // Touches in the order their fingers went down. A finger lifted or cancelled stays in the list
    // for the frame that reports it (Ended, Canceled) and is gone in the next.
    static int TouchCount();
    static Touch GetTouch(int index);  // index below TouchCount()
    // Whether the device's screen takes touches (a phone); desktops report false.
    static bool HasTouch();
    // Text typed in this frame (UTF-8), committed IME text included.
    static const std::string& InputString();
    // Text an input method is composing and has not committed yet; empty when none.
    static const std::string& CompositionString();

    // --- feeding (window, tests)
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void MovePointer(Vector2 position);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    // Adds wheel movement to the next frame's scrollDelta.
    static void ScrollWheel(Vector2 delta);
    // Adds typed text to the next frame's inputString.
    static void TypeText(std::string_view utf8);
    // A finger lands, moves, lifts or is taken away by the system. The next frame reports the
    // finger as Began when it landed since the last frame (even if it also moved), else as Ended or
    // Canceled when it left, Moved when it moved, Stationary when nothing was fed for it.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);
    static void SetHasTouch(bool supported);
    // Replaces the composition from the next frame on.
    static void SetComposition(std::string_view utf8);

    static void Reset();

private:
    friend class Engine;
    static void BeginFrame();
};

}  // namespace engine
