// TireWordSubView: presses, the turning ring over the selected layer and the editor's keys. A finished
// turn, by the ring or by an arrow key, is one undo step from the angle at its start.
#include <cmath>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/TireWordHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/UIManager.h"
#include "Utility/InputHelper.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Wheel/TireWordSubView.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UI/EventSystem.h"

using namespace engine;

namespace {
// A press on the ring that has moved no further than this does not turn the lettering yet.
constexpr float kDragStart = 5;
constexpr float kKeyDegreesPerSecond = 50;
constexpr float kRingDistance = 5;

// Canvas units per screen pixel: a root rect 1080 high on a screen of 2160 pixels gives 0.5.
// Without a root or a screen height it falls back to 1.
float CanvasScale() {
    const RectTransform* root = UIManager::Root();
    return root && Screen::Height() > 0 ? root->GetRect().height / static_cast<float>(Screen::Height()) : 1;
}

// Over UI now: the event system's hover may still be a frame behind a press.
bool PressOnUI() {
    const EventSystem* events = EventSystem::Current();
    const Vector3 mouse = Input::MousePosition();
    return InputHelper::AlreadyHitUI() || (events && !events->RaycastAll({mouse.x, mouse.y}).empty());
}

// Null when there is no layer list or the index lies outside it, so callers test the result before
// use. Methods look it up afresh because a deselect or a delete can change it.
Configs::TireWordConfig* Selected() {
    const auto& words = TireWordHelper::TireWords;
    if (!words || TireWordHelper::Index < 0 || TireWordHelper::Index >= static_cast<int>(words->size()))
        return nullptr;
    return (*words)[static_cast<size_t>(TireWordHelper::Index)].get();
}
}  // namespace

// The press comes first, since it decides whether the drag belongs to the ring. The release
// records the step before it clears the flags of the open turn, and the keys come last so that
// they see those flags settled.
void TireWordSubView::Update() {
    if (InputHelper::MouseButtonDown()) Press();
    if (InputHelper::GetMouseButton() && InputHelper::DragOffset() > kDragStart && hitCircle) Turn();
    if (InputHelper::MouseButtonUp()) {
        if (hitCircle && turning_) TurnStep(turnFrom_);
        hitCircle = turning_ = false;
    }
    if (Selected()) PlaceRing();
    Keys();
}

void TireWordSubView::Press() {
    if (PressOnUI()) {
        hitCircle = circleRect && circleRect->GetSceneObject()->ActiveInHierarchy() &&
                    UIUtility::IsHit(circleRect->GetSceneObject()) && Selected();
        return;
    }
    DeselectStep();
    hitCircle = false;
}

// The angle is absolute, not a drag distance: with the pointer straight above the wheel's screen
// centre the layer goes to 0, directly left of it to 90. The starting angle is saved before the
// first RotateTo, as the release needs it for the undo step.
void TireWordSubView::Turn() {
    const Configs::TireWordConfig* record = Selected();
    if (!record || !CameraHelper::Main) return;
    const auto& model = CarHelper::WheelsBehaviour;
    const auto wheel = static_cast<size_t>(FirstWheel());
    if (!model || wheel >= model->tires.size() || !model->tires[wheel]) return;
    if (!turning_) {
        turning_ = true;
        turnFrom_ = record->Angle;
    }
    const Vector3 c = CameraHelper::Main->WorldToScreenPoint(model->tires[wheel]->GetTransform()->Position());
    const Vector3 pointer = Input::MousePosition();
    TireWordHelper::RotateTo(AngleAround({c.x, c.y}, {pointer.x, pointer.y}));
    UpdatePoint();
}

void TireWordSubView::PlaceRing() {
    const Configs::TireWordConfig* record = Selected();
    if (!circleRect || !CameraHelper::Main || !record) return;
    const Vector3 screen = CameraHelper::Main->WorldToScreenPoint(tireWordPoint);
    circleRect->SetAnchoredPosition(Vector2{screen.x, screen.y} * CanvasScale());
    circleRect->SetLocalEulerAngles({0, 0, record->Angle});
    const float distance = Vector3::Distance(CameraHelper::Main->GetTransform()->Position(), tireWordPoint);
    // At distance 5 the ring has scale 1, at 10 it has 0.5, so it shrinks as the wheel recedes. A
    // distance of 0 takes 1 instead of dividing by it.
    const float scale = distance > 0 ? kRingDistance / distance : 1;
    circleRect->SetLocalScale({scale, scale, scale});
}

void TireWordSubView::Keys() {
    if (Input::GetKeyUp(Key::Delete)) DeleteDecal();
    // Read after the delete, so that the arrow code does not work on a record that has just gone.
    const Configs::TireWordConfig* record = Selected();
    if (!record) return;
    const bool left = Input::GetKey(Key::LeftArrow), right = Input::GetKey(Key::RightArrow);
    if ((left || right) && !hitCircle) {
        if (!turning_) {
            turning_ = true;
            turnFrom_ = record->Angle;
        }
        // Scaled by frame time: 50 degrees a second is 1 degree in a frame of 0.02 seconds. Right
        // wins when both arrows are held.
        TireWordHelper::Rotate((right ? 1.0f : -1.0f) * kKeyDegreesPerSecond * Time::DeltaTime());
        UpdatePoint();
    } else if (turning_ && !hitCircle) {
        TurnStep(turnFrom_);
        turning_ = false;
    }
}

void TireWordSubView::TurnStep(float from) {
    const Configs::TireWordConfig* record = Selected();
    // A turn that ends exactly where it began leaves no step.
    if (!record || record->Angle == from) return;
    if (ToolsView* bar = ToolsView::Instance())
        bar->AddStep(std::make_unique<Step<float>>(
            from, record->Angle,
            [view = Ref<TireWordSubView>(this)](const float& angle) {
                if (view) view->TurnTo(angle);
            },
            true));
}

void TireWordSubView::TurnTo(float angle) {
    TireWordHelper::RotateTo(angle);
    UpdatePoint();
}
