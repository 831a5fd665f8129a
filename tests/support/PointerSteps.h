// Pointer input a frame at a time: each step sets the primary pointer and runs one engine frame.
#pragma once

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace testing_support {

inline void Press(engine::Vector2 at) {
    engine::Input::MovePointer(at);
    engine::Input::PressMouse(0);
    engine::Engine::Tick();
}

inline void MoveTo(engine::Vector2 at) {
    engine::Input::MovePointer(at);
    engine::Engine::Tick();
}

// Lets go where the pointer is.
inline void Release() {
    engine::Input::ReleaseMouse(0);
    engine::Engine::Tick();
}

inline void Release(engine::Vector2 at) {
    engine::Input::MovePointer(at);
    Release();
}

}  // namespace testing_support
