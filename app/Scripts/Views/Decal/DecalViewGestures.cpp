// DecalView: the handles over the selected decal, taps on decals in the scene and the editor's keys.
// Each finished gesture is one undo step with the values from before the press.
#include <algorithm>

#include "Helper/CameraHelper.h"
#include "Helper/DecalHelper.h"
#include "UIExtensions/UIManager.h"
#include "Utility/InputHelper.h"
#include "Utility/Step.h"
#include "Utility/UIUtility.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Decal/DecalView.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/UI/EventSystem.h"

using namespace engine;

namespace {
constexpr float kDragStart = 5;
constexpr float kTapLimit = 10;
constexpr float kMinSize = 0.1f, kMaxSize = 3, kDepth = 0.5f;

float ClampSize(float v) { return v < kMinSize ? kMinSize : std::min(v, kMaxSize); }

bool Differ(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() >= 1e-10f; }

// Canvas units per screen pixel.
float CanvasScale() {
    const RectTransform* root = UIManager::Root();
    // A root 1080 high on a screen of 2160 pixels gives 0.5. Without a root or a screen height the
    // factor is 1, which also avoids dividing by zero.
    return root && Screen::Height() > 0 ? root->GetRect().height / static_cast<float>(Screen::Height()) : 1;
}

// Whether UI lies under the pointer now; the event system's hover may still be a frame behind a press.
bool PointerOnUI() {
    const EventSystem* events = EventSystem::Current();
    const Vector3 mouse = Input::MousePosition();
    return InputHelper::AlreadyHitUI() || (events && !events->RaycastAll({mouse.x, mouse.y}).empty());
}

Vector2 PointerOnCanvas() {
    const Vector3 mouse = Input::MousePosition();
    return Vector2{mouse.x, mouse.y} * CanvasScale();
}

// The callbacks take a guid instead of holding a record, so they do not depend on its place in the
// list. Without a ToolsView no step is added.
void Push(const std::string& guid, std::function<void(const std::string&)> redo,
          std::function<void(const std::string&)> undo, bool keyframe) {
    if (ToolsView* bar = ToolsView::Instance())
        bar->AddStep(std::make_unique<Step<std::string>>(guid, std::move(redo), std::move(undo), keyframe));
}

// Callers check Index() >= 0 first, as a negative index would turn into a huge size_t. LateUpdate
// has already ruled out a null list.
Configs::DecalConfig& SelectedRecord() { return *(*DecalHelper::Decals)[static_cast<size_t>(DecalHelper::Index())]; }
}  // namespace

void DecalView::LateUpdate() {
    if (!DecalHelper::Decals) return;
    // Press runs before Drag, so that a handle caught in this frame is known to it. On release
    // ReleaseHandle comes last and clears lastPress.
    if (InputHelper::MouseButtonDown()) Press();
    const bool dragging = InputHelper::GetMouseButton() && InputHelper::DragOffset() > kDragStart;
    if (dragging)
        Drag();
    else if (decalTarget)
        PlaceRing();
    if (InputHelper::MouseButtonUp()) {
        TapDecal();
        ReleaseHandle();
    }
    Keys();
}

void DecalView::Press() {
    if (PointerOnUI()) {
        lastPress = nullptr;
        if (DecalHelper::Index() < 0) return;
        const Configs::DecalConfig& record = SelectedRecord();
        for (const auto& handle : {rotateRect, scaleRect, vscaleRect, circleRect}) {
            if (!handle || !handle->GetSceneObject()->ActiveInHierarchy() ||
                !UIUtility::IsHit(handle->GetSceneObject()))
                continue;
            lastPress = handle;
            // These values are what undo returns to, so they must be taken before Drag first
            // changes the record.
            lastAngle = record.Angle;
            lastSize = record.Size;
            lastPosition = record.Position;
            lastForward = record.Forward;
            // The gap between ring and pointer is kept so that the ring does not jump when the
            // drag starts: ring 300,200 and pointer 310,195 give -10,5, which Drag adds back to
            // the pointer.
            const Vector2 ring = circleRect->AnchoredPosition() - PointerOnCanvas();
            offset = {ring.x, ring.y, 0};
            return;
        }
        return;
    }
    if (DecalHelper::HitIndex != -1) {
        const std::string guid = SelectedGuid();
        const bool twin = (DecalHelper::HitIndex & 1) == 1;
        DeselectLayer();
        Push(
            guid, [](const std::string&) { DeselectLayer(); }, [twin](const std::string& g) { SelectLayer(g, twin); },
            false);
    }
}

void DecalView::Drag() {
    if (!lastPress || DecalHelper::Index() < 0) return;
    const Configs::DecalConfig& record = SelectedRecord();
    const float width = static_cast<float>(std::max(1, Screen::Width()));
    const float height = static_cast<float>(std::max(1, Screen::Height()));
    // Movement is taken as a share of the screen, times 10: 19.2 across a width of 1920 gives 0.1.
    // The minimum of 1 above avoids dividing by zero.
    const float dx = InputHelper::GetAxisX() / width * 10, dy = InputHelper::GetAxisY() / height * 10;
    // Depth follows the longer side but never drops below 0.5: 0.3 by 1.2 gives 1.2, and 0.2 by
    // 0.3 gives 0.5. Left Control holds it at 0.5.
    const auto depth = [](float x, float y) {
        return Input::GetKey(Key::LeftControl) ? kDepth : std::max({x, y, kDepth});
    };
    if (lastPress == circleRect) {
        // The target is in canvas units, while DragDecal gets it divided by CanvasScale, back in
        // screen pixels. The ring moves only when DragDecal returns true.
        const Vector2 target = PointerOnCanvas() + Vector2{offset.x, offset.y};
        if (DecalHelper::DragDecal(target * (1 / CanvasScale()))) circleRect->SetAnchoredPosition(target);
    } else if (lastPress == rotateRect) {
        DecalHelper::RotateDecal(record.Angle + InputHelper::GetAxisX() / width * 100);
    } else if (lastPress == scaleRect) {
        // Only mainly sideways movement counts here. Both sides gain the same amount, not the same
        // factor: 2 by 1 with dx 0.5 becomes 2.5 by 1.5.
        if (std::abs(dx) <= std::abs(dy)) return;
        const float x = ClampSize(record.Size.x + dx), y = ClampSize(record.Size.y + dx);
        DecalHelper::ScaleDecal({x, y, depth(x, y)});
    } else if (lastPress == vscaleRect) {
        // The mirror of the test for scaleRect: only mainly vertical movement changes the height,
        // and equal movement on both axes changes nothing with either handle.
        if (std::abs(dx) >= std::abs(dy)) return;
        const float x = record.Size.x, y = ClampSize(record.Size.y + dy);
        DecalHelper::ScaleDecal({x, y, depth(x, y)});
    }
}

void DecalView::PlaceRing() {
    if (!circleRect || !CameraHelper::Main) return;
    const Vector3 screen = CameraHelper::Main->WorldToScreenPoint(decalTarget->GetTransform()->Position());
    circleRect->SetAnchoredPosition(Vector2{screen.x, screen.y} * CanvasScale());
}

void DecalView::TapDecal() {
    if (PointerOnUI() || InputHelper::DragOffset() >= kTapLimit) return;
    RaycastHit hit;
    if (!DecalHelper::IsHitDecal(hit)) return;
    // Two slots belong to one record, the odd one being the twin: slot 7 is record 3 with twin
    // true.
    const int slot = DecalHelper::IndexOf(hit.collider->GetSceneObject()->Get<Decal>());
    if (slot < 0) return;
    const std::string guid = (*DecalHelper::Decals)[static_cast<size_t>(slot / 2)]->Guid.value_or("");
    const bool twin = (slot & 1) == 1;
    SelectLayer(guid, twin);
    Push(
        guid, [twin](const std::string& g) { SelectLayer(g, twin); }, [](const std::string&) { DeselectLayer(); },
        false);
}

void DecalView::ReleaseHandle() {
    if (!lastPress || DecalHelper::Index() < 0) return;
    const Configs::DecalConfig& record = SelectedRecord();
    const std::string guid = SelectedGuid();
    // A handle that was pressed but changed nothing leaves no step; the collider update and the
    // clearing of lastPress still run.
    if (lastPress == rotateRect && record.Angle != lastAngle) {
        Push(
            guid, [angle = record.Angle](const std::string& g) { RotateLayer(g, angle); },
            [angle = lastAngle](const std::string& g) { RotateLayer(g, angle); }, true);
    } else if ((lastPress == scaleRect || lastPress == vscaleRect) && Differ(record.Size, lastSize)) {
        Push(
            guid, [size = Vector3(record.Size)](const std::string& g) { ScaleLayer(g, size); },
            [size = lastSize](const std::string& g) { ScaleLayer(g, size); }, true);
    } else if (lastPress == circleRect &&
               (Differ(record.Position, lastPosition) || Differ(record.Forward, lastForward))) {
        // The callbacks share these configs by pointer when they are copied. Only Position and
        // Forward are filled, the two fields compared above.
        auto before = std::make_shared<Configs::DecalConfig>(), after = std::make_shared<Configs::DecalConfig>();
        before->Position = lastPosition;
        before->Forward = lastForward;
        after->Position = record.Position;
        after->Forward = record.Forward;
        Push(
            guid, [after](const std::string& g) { PoseLayer(g, *after); },
            [before](const std::string& g) { PoseLayer(g, *before); }, true);
    }
    DecalHelper::UpdateDecalCollider();
    lastPress = nullptr;
}

void DecalView::Keys() {
    // Keys act on release, so holding one down acts once, and they see the selection the mouse
    // work left.
    if (Input::GetKeyUp(Key::Delete)) DeleteDecal();
    if (Input::GetKeyUp(Key::UpArrow)) MoveDownDecal();
    if (Input::GetKeyUp(Key::DownArrow)) MoveUpDecal();
}
