// Keys and the pointer as seen in the current frame. The window and tests feed it between frames.
#pragma once

#include "engine/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Backspace, Tab, Space, Delete, LeftArrow, RightArrow, UpArrow, DownArrow, Z, Y };

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- feeding (window, tests): takes effect at the next frame
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void MovePointer(Vector2 position);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);

    static void Reset();

private:
    friend class Engine;
    static void BeginFrame();
};

}  // namespace engine
