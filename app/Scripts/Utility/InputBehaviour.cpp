#include "Utility/InputBehaviour.h"

#include <cmath>
#include <utility>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics/Physics.h"
#include "engine/Time.h"
#include "engine/UI/EventSystem.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(InputBehaviour)

namespace {
constexpr int kLeft = 0;
constexpr int kRight = 1;
// Zoom per wheel notch.
constexpr float kWheelZoomPerNotch = 50;

bool MouseOverUI() {
    EventSystem* system = EventSystem::Current();
    return system && system->IsPointerOverObject();
}

bool FingerOverUI(const Touch& touch) {
    EventSystem* system = EventSystem::Current();
    return system && !system->RaycastAll(touch.position).empty();
}

bool BothMoved() {
    return Input::GetTouch(0).phase == TouchPhase::Moved && Input::GetTouch(1).phase == TouchPhase::Moved;
}

float DotOfMovements() { return Vector3::Dot(Input::GetTouch(0).deltaPosition, Input::GetTouch(1).deltaPosition); }
}  // namespace

void InputBehaviour::Awake() {
    position = Vector2(Input::MousePosition());
    touchOp = Input::HasTouch();
    if (touchOp)
        BindTouch();
    else
        BindMouse();
}

void InputBehaviour::BindMouse() {
    OnGetMouseButton = [] { return Input::GetMouseButton(kLeft); };
    OnMouseButtonDown = [] { return Input::GetMouseButtonDown(kLeft); };
    OnMouseButtonUp = [] { return Input::GetMouseButtonUp(kLeft); };
    OnGetAxisScrollWheel = [] { return Input::ScrollDelta().y * kWheelZoomPerNotch; };
    OnGetPanOffset = [this] { return Input::GetMouseButton(kRight) ? deltaPosition : Vector2{}; };
    OnUpdate = [this] { UpdateMouse(); };
}

void InputBehaviour::BindTouch() {
    OnGetMouseButton = [] {
        if (Input::TouchCount() != 1) return false;
        TouchPhase phase = Input::GetTouch(0).phase;
        return phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    };
    OnMouseButtonDown = [] { return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began; };
    OnMouseButtonUp = [] { return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended; };
    OnGetAxisScrollWheel = [this] {
        if (Input::TouchCount() != 2) return 0.0f;
        bool anyMoved = Input::GetTouch(0).phase == TouchPhase::Moved || Input::GetTouch(1).phase == TouchPhase::Moved;
        return anyMoved && DotOfMovements() <= 0 ? scaleOffset : 0.0f;
    };
    OnGetPanOffset = [this] {
        return Input::TouchCount() == 2 && BothMoved() && DotOfMovements() > 0 ? deltaPosition : Vector2{};
    };
    OnUpdate = [this] { UpdateTouch(); };
}

void InputBehaviour::UpdateMouse() {
    Vector2 mouse(Input::MousePosition());
    if (Input::GetMouseButtonDown(kLeft) || Input::GetMouseButtonDown(kRight)) {
        position = mouse;
        dragOffset = 0;
        alreadyHitUI = MouseOverUI();
    }
    if (Input::GetMouseButton(kLeft) || Input::GetMouseButton(kRight)) MoveTo(mouse);
    if (Input::GetMouseButtonUp(kRight)) {
        alreadyHitUI = false;
        deltaPosition = {};
    }
    if (Input::GetMouseButtonUp(kLeft)) Release();
}

void InputBehaviour::UpdateTouch() {
    int count = Input::TouchCount();
    int previousCount = std::exchange(lastTouchCount, count);
    if (count == 0) return;
    Touch first = Input::GetTouch(0);
    if (first.phase == TouchPhase::Began) {
        position = first.position;
        dragOffset = 0;
        alreadyHitUI = isPointerOverUI = FingerOverUI(first);
    } else if (first.phase == TouchPhase::Stationary) {
        deltaPosition = {};
    } else if (first.phase == TouchPhase::Moved) {
        MoveTo(first.position);
    }
    if (first.phase == TouchPhase::Ended) {
        if (count > 1) {
            position = Input::GetTouch(1).position;
        } else {
            deltaPosition = {};
            Release();
        }
    }
    if (count == 2) {
        // The distance counts from the first frame of this pair: a finger landed, or a third one left.
        Touch second = Input::GetTouch(1);
        float d = Vector2::Distance(first.position, second.position);
        bool newPair = previousCount != 2 || first.phase == TouchPhase::Began || second.phase == TouchPhase::Began;
        scaleOffset = newPair ? 0 : d - curDist;
        curDist = d;
    }
}

void InputBehaviour::MoveTo(Vector2 to) {
    Vector2 moved = to - position;
    if (moved.x * moved.x + moved.y * moved.y < 1e-10f) {
        deltaPosition = {};
        return;
    }
    deltaPosition = moved;
    dragOffset += moved.Magnitude();
    position = to;
}

void InputBehaviour::Release() {
    StartCoroutine(ResetDrag());
    int64_t now = Time::TimeMicros();
    auto timeout = static_cast<int64_t>(std::llround(static_cast<double>(doubleClickTimeout) * 1e6));
    if (alreadyHitUI) {
        doubleClickStart.reset();  // a press over the UI is no half of a scene double click
    } else if (doubleClickStart && now - *doubleClickStart < timeout) {
        StartCoroutine(DoubleClickPulse());
        doubleClickStart.reset();
    } else {
        doubleClickStart = now;
    }
    alreadyHitUI = false;
}

Routine InputBehaviour::ResetDrag() {
    co_await WaitFrameEnd{};
    dragOffset = 0;
    isPointerOverUI = false;
}

Routine InputBehaviour::DoubleClickPulse() {
    co_await WaitFrameEnd{};
    doubleClick = true;
    co_await WaitFrameEnd{};
    doubleClick = false;
}

bool InputBehaviour::Raycast(const Camera& camera, RaycastHit& hit, float distance) const {
    if (!Input::GetMouseButtonUp(kLeft)) return false;
    return Physics::Raycast(camera.ScreenPointToRay(Input::MousePosition()), hit, distance);
}
