#include "engine/Input.h"

#include <array>
#include <vector>

namespace engine {

namespace {
constexpr size_t kKeys = 16;
constexpr size_t kButtons = 3;

struct Buttons {
    std::array<bool, kKeys> held{}, down{}, up{};
};

struct InputState {
    Buttons keys, mouse;
    Vector2 pointer, pendingPointer;
    // Presses and releases fed since the last frame, in order: index, pressed.
    std::vector<std::pair<size_t, bool>> pendingKeys, pendingMouse;
};
InputState& State() {
    static InputState state;
    return state;
}

void Apply(Buttons& b, std::vector<std::pair<size_t, bool>>& pending) {
    b.down.fill(false);
    b.up.fill(false);
    for (auto [index, pressed] : pending) {
        if (pressed && !b.held[index]) b.down[index] = true;
        if (!pressed && b.held[index]) b.up[index] = true;
        b.held[index] = pressed;
    }
    pending.clear();
}

size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key) % kKeys; }
size_t ButtonIndex(int button) { return static_cast<size_t>(button) % kButtons; }
}  // namespace

bool Input::GetKey(KeyCode key) { return State().keys.held[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().keys.down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().keys.up[KeyIndex(key)]; }

Vector3 Input::mousePosition() { return State().pointer; }
bool Input::GetMouseButton(int button) { return State().mouse.held[ButtonIndex(button)]; }
bool Input::GetMouseButtonDown(int button) { return State().mouse.down[ButtonIndex(button)]; }
bool Input::GetMouseButtonUp(int button) { return State().mouse.up[ButtonIndex(button)]; }

void Input::PressKey(KeyCode key) { State().pendingKeys.emplace_back(KeyIndex(key), true); }
void Input::ReleaseKey(KeyCode key) { State().pendingKeys.emplace_back(KeyIndex(key), false); }
void Input::MovePointer(Vector2 position) { State().pendingPointer = position; }
void Input::PressMouse(int button) { State().pendingMouse.emplace_back(ButtonIndex(button), true); }
void Input::ReleaseMouse(int button) { State().pendingMouse.emplace_back(ButtonIndex(button), false); }

void Input::BeginFrame() {
    InputState& s = State();
    Apply(s.keys, s.pendingKeys);
    Apply(s.mouse, s.pendingMouse);
    s.pointer = s.pendingPointer;
}

void Input::Reset() { State() = InputState{}; }

}  // namespace engine
