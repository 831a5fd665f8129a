// Calls from the engine into behaviour code (lifecycle calls, pointer-event handlers, routine steps)
// go through CallHandler: an exception that escapes one is logged with the path of the object it came
// from, and the frame goes on.
#pragma once

#include <string>
#include <utility>

#include "engine/Component.h"

namespace engine {

// The object's place in the scene, from its root: "/UICanvas/Views/HomeView(Clone)".
std::string ScenePath(const SceneObject* object);

// Logs the exception now being handled, naming the component it came from (null: unknown).
// Call it only inside a catch block.
void LogHandlerException(const Component* source) noexcept;

template <class F>
void CallHandler(Component* source, F&& call) noexcept {
    Ref<Component> alive(source);  // the handler may destroy its own component before it throws
    try {
        std::forward<F>(call)();
    } catch (...) {
        LogHandlerException(alive.Get());
    }
}

}  // namespace engine
