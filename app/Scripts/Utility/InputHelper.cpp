#include "Utility/InputHelper.h"

#include "engine/SceneObject.h"
#include "engine/UI/EventSystem.h"

using namespace engine;

Ref<InputBehaviour> InputHelper::input;

InputBehaviour* InputHelper::Tracker() {
    if (!input) {
        SceneObject* tracker = SceneObject::Create("Input");
        tracker->KeepAcrossScenes();
        input = tracker->Add<InputBehaviour>();
    }
    return input;
}

bool InputHelper::GetMouseButton() { return Tracker()->GetMouseButton(); }
bool InputHelper::MouseButtonDown() { return Tracker()->MouseButtonDown(); }
bool InputHelper::MouseButtonUp() { return Tracker()->MouseButtonUp(); }
float InputHelper::GetAxisX() { return Tracker()->deltaPosition.x; }
float InputHelper::GetAxisY() { return Tracker()->deltaPosition.y; }
Vector2 InputHelper::GetDeltaPosition() { return Tracker()->deltaPosition; }
float InputHelper::GetAxisScrollWheel() { return Tracker()->GetAxisScrollWheel(); }
Vector3 InputHelper::GetPanOffset() { return Tracker()->GetPanOffset(); }

bool InputHelper::DoubleClick() { return Tracker()->doubleClick; }
float InputHelper::DragOffset() { return Tracker()->dragOffset; }
bool InputHelper::TouchOp() { return Tracker()->touchOp; }
bool InputHelper::AlreadyHitUI() { return Tracker()->alreadyHitUI; }
void InputHelper::SetAlreadyHitUI(bool hit) { Tracker()->alreadyHitUI = hit; }

bool InputHelper::IsPointerOverUI() {
    EventSystem* system = EventSystem::Current();
    return system && (system->IsPointerOverObject() || Tracker()->IsPointerOverUI());
}

bool InputHelper::Raycast(const Camera& camera, RaycastHit& hit, float distance) {
    return Tracker()->Raycast(camera, hit, distance);
}
