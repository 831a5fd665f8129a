/*
 * Buffers keyboard, mouse, touch and text input as it is fed and publishes it once per frame. The
 * feeding functions write only to the pending fields of one shared state, and BeginFrame moves
 * these into the fields that the getters read. Answers therefore stay the same for the whole
 * frame, whenever new input arrives between two calls of BeginFrame. Only the touch support flag
 * takes effect at once.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
constexpr size_t kKeys = 16;
constexpr size_t kButtons = 3;

struct Buttons {
    std::array<bool, kKeys> held{}, down{}, up{};
};

enum class TouchFeed { Down, Move, Up, Cancel };
struct TouchEvent {
    TouchFeed kind;
    int fingerId;
    Vector2 position;
};

struct InputState {
    Buttons keys, mouse;
    Vector2 pointer, pendingPointer;
    Vector2 scroll, pendingScroll;
    // Presses and releases fed since the last frame, in order: index, pressed.
    std::vector<std::pair<size_t, bool>> pendingKeys, pendingMouse;
    std::vector<Touch> touches;
    std::vector<TouchEvent> pendingTouches;
    bool hasTouch = false;
    std::string typed, pendingTyped;
    std::string composition, pendingComposition;
};
InputState& State() {
    static InputState state;
    return state;
}

// Replays the queued events in order, so a press and release fed between two frames still sets
// both down and up, while held ends false. A repeated press of a held key sets no new down.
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

bool HasLeft(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Applies one fed event to the touches; false when it must wait for the next frame (a finger that
// landed in this frame cannot also leave in it).
bool Apply(std::vector<Touch>& touches, const TouchEvent& e) {
    // A finger that has left is not matched, so the same id landing again in that frame starts a
    // second entry beside the ended one.
    auto touch = std::find_if(touches.begin(), touches.end(),
                              [&](const Touch& t) { return t.fingerId == e.fingerId && !HasLeft(t); });
    if (e.kind == TouchFeed::Down) {
        if (touch == touches.end()) touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        return true;
    }
    // Moves and lifts of a finger that is not down are dropped as handled.
    if (touch == touches.end()) return true;
    if (e.kind == TouchFeed::Move) {
        // A touch that began in this frame stays Began with a zero delta; a move only shifts its
        // position. Otherwise the deltas of several moves add up: 10 to 12 to 15 gives 5.
        if (touch->phase != TouchPhase::Began) {
            touch->deltaPosition += e.position - touch->position;
            touch->phase = TouchPhase::Moved;
        }
        touch->position = e.position;
        return true;
    }
    // Deferring the lift lets readers see Began for one frame and Ended or Canceled in the next.
    if (touch->phase == TouchPhase::Began) return false;
    touch->phase = e.kind == TouchFeed::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    return true;
}

void AdvanceTouches(InputState& s) {
    // Ended and canceled touches stay readable for one frame and go here, before the new events
    // are applied.
    std::erase_if(s.touches, HasLeft);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<TouchEvent> deferred;
    for (const TouchEvent& e : s.pendingTouches)
        if (!Apply(s.touches, e)) deferred.push_back(e);
    // The deferred events become the start of the next frame's queue, ahead of what is fed later.
    s.pendingTouches = std::move(deferred);
}

// The remainder keeps the index within the fixed arrays, both when feeding and when reading.
size_t KeyIndex(Key key) { return static_cast<size_t>(key) % kKeys; }
size_t ButtonIndex(int button) { return static_cast<size_t>(button) % kButtons; }
}  // namespace

bool Input::GetKey(Key key) { return State().keys.held[KeyIndex(key)]; }
bool Input::GetKeyDown(Key key) { return State().keys.down[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return State().keys.up[KeyIndex(key)]; }

Vector3 Input::MousePosition() { return State().pointer; }
bool Input::GetMouseButton(int button) { return State().mouse.held[ButtonIndex(button)]; }
bool Input::GetMouseButtonDown(int button) { return State().mouse.down[ButtonIndex(button)]; }
bool Input::GetMouseButtonUp(int button) { return State().mouse.up[ButtonIndex(button)]; }
Vector2 Input::ScrollDelta() { return State().scroll; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }
// An index outside the current touches throws std::out_of_range.
Touch Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
bool Input::HasTouch() { return State().hasTouch; }
const std::string& Input::InputString() { return State().typed; }
const std::string& Input::CompositionString() { return State().composition; }

void Input::PressKey(Key key) { State().pendingKeys.emplace_back(KeyIndex(key), true); }
void Input::ReleaseKey(Key key) { State().pendingKeys.emplace_back(KeyIndex(key), false); }
void Input::MovePointer(Vector2 position) { State().pendingPointer = position; }
void Input::PressMouse(int button) { State().pendingMouse.emplace_back(ButtonIndex(button), true); }
void Input::ReleaseMouse(int button) { State().pendingMouse.emplace_back(ButtonIndex(button), false); }
void Input::ScrollWheel(Vector2 delta) { State().pendingScroll += delta; }
void Input::TouchDown(int fingerId, Vector2 position) {
    State().pendingTouches.push_back({TouchFeed::Down, fingerId, position});
}
void Input::TouchMove(int fingerId, Vector2 position) {
    State().pendingTouches.push_back({TouchFeed::Move, fingerId, position});
}
void Input::TouchUp(int fingerId) { State().pendingTouches.push_back({TouchFeed::Up, fingerId, {}}); }
void Input::TouchCancel(int fingerId) { State().pendingTouches.push_back({TouchFeed::Cancel, fingerId, {}}); }
void Input::SetHasTouch(bool supported) { State().hasTouch = supported; }
void Input::TypeText(std::string_view utf8) { State().pendingTyped += utf8; }
void Input::SetComposition(std::string_view utf8) { State().pendingComposition = utf8; }

void Input::BeginFrame() {
    InputState& s = State();
    Apply(s.keys, s.pendingKeys);
    Apply(s.mouse, s.pendingMouse);
    s.pointer = s.pendingPointer;
    // Scroll and typed text are amounts per frame, so their pending values are emptied. Pointer
    // and composition are states and persist until they are fed again.
    s.scroll = std::exchange(s.pendingScroll, Vector2{});
    s.typed = std::exchange(s.pendingTyped, std::string());
    s.composition = s.pendingComposition;
    AdvanceTouches(s);
}

// Also drops queued events, held keys and the touch support flag.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
