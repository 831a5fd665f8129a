/*
 * Converts between an axle's ride height and the world height of its handles, and lets the pointer
 * drag those handles. The CarShock passed to Refresh supplies the range, while the current height
 * is kept in the axle's WheelConfig and read back from there to place the bars. Update runs Press,
 * Drag and Release in that order: Press picks the axle and its pair of handles, Drag moves the
 * pair and writes the height, and Release turns the net change into one undo step. Bars 0 and 1
 * belong to the front axle, 2 and 3 to the rear.
 */
#include "Views/Wheel/ShockSubView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "UIExtensions/SceneMarker.h"
#include "Utility/InputHelper.h"
#include "Utility/Step.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics/Physics.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Tween.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ShockSubView)

namespace {
constexpr float kSpan = ShockSubView::kHighestY - ShockSubView::kLowestY;
constexpr float kScaleSeconds = 0.25f, kShrunk = 0.5f;
constexpr int kDefaultLayer = 1 << 0;

Configs::WheelConfig& Axle(bool front) {
    return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
}

std::string HeightText(float height) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fcm", static_cast<double>(height));
    return text;
}
}  // namespace

float ShockSubView::HandleY(const CarShock& r, float h) {
    return (h - r.MinHeight - r.ChassisHeight) * kSpan / (r.MaxHeight - r.MinHeight) + kLowestY;
}

float ShockSubView::HeightOf(const CarShock& r, float y) {
    return r.ChassisHeight + r.MinHeight + (y - kLowestY) * (r.MaxHeight - r.MinHeight) / kSpan;
}

// --- lifecycle

void ShockSubView::Awake() {
    const auto bars = Resources::LoadTemplate("UI/Shock/huatiao");
    if (!bars) return;
    huatiaoObj = Instantiate(*bars);
    Transform* root = huatiaoObj->GetTransform();
    // The child order decides a bar's index, so the children have to stand in the order of the
    // names "1" to "4" that Press looks up. The starting position is kept as the base for the
    // spacer offset.
    for (int i = 0; i < 4 && i < root->ChildCount(); ++i) {
        Transform* bar = root->GetChild(i);
        huatiao[i] = bar->GetSceneObject();
        initPos_huatiao[i] = bar->LocalPosition();
        if (Transform* handle = bar->Find("bizhendian")) bizhendians[i] = handle->GetSceneObject();
        if (auto* label = bar->Find<SceneMarker>("value", Lookup::Optional)) showShockTexts[i] = label;
    }
}

void ShockSubView::OnEnable() {
    if (!huatiaoObj) return;
    huatiaoObj->SetActive(true);
    // The spacers may have changed while the bars were hidden.
    SetHuatiaoPos();
}

void ShockSubView::OnDisable() {
    // The bars are instantiated without a parent, so they don't follow this object's active state
    // or lifetime; they are hidden here and destroyed in OnDestroy.
    if (huatiaoObj) huatiaoObj->SetActive(false);
}

void ShockSubView::OnDestroy() {
    if (huatiaoObj) Object::Destroy(huatiaoObj.Get());
}

// --- placing

void ShockSubView::Refresh(const CarShock& record, bool resetHeight) {
    // Stored first, because the placing below reads the range from this member.
    shock = record;
    if (resetHeight && CarHelper::WheelsBehaviour) {
        ModifyFrontChassisHeight(record.ChassisHeight);
        ModifyBehindChassisHeight(record.ChassisHeight);
    }
    RefreshShockTarget();
}

void ShockSubView::SetHeight(bool frontAxle, float height) {
    // ChangeShockHeight takes no argument, so the new height must already be in the axle's config
    // when it runs.
    Axle(frontAxle).ShockHeight = height;
    WheelHelper::ChangeShockHeight();
    frontAxle ? ShadowHelper::ChangeFrontTireSurfaceShadow() : ShadowHelper::ChangeRearTireSurfaceShadow();
}

void ShockSubView::ModifyFrontChassisHeight(float height) {
    SetHeight(true, height);
    PlaceAxle(true);
}

void ShockSubView::ModifyBehindChassisHeight(float height) {
    SetHeight(false, height);
    PlaceAxle(false);
}

void ShockSubView::PlaceAxle(bool frontAxle) {
    if (shock.FixedHeight()) {
        ShowHandles(false);
        SetLabels(0, 4, shock.ChassisHeight);
        return;
    }
    ShowHandles(true);
    // The height is read back from the config, so SetHeight has to come before this call, as it
    // does in both Modify methods.
    const float h = Axle(frontAxle).ShockHeight;
    const int first = frontAxle ? 0 : 2;
    for (int i = first; i < first + 2; ++i) ModifyBizhendian(i, HandleY(shock, h), h);
}

void ShockSubView::RefreshShockTarget() {
    if (!CarHelper::WheelsBehaviour) return;
    if (shock.FixedHeight()) {
        ShowHandles(false);
        SetLabels(0, 2, shock.ChassisHeight);
        return;
    }
    ShowHandles(true);
    for (int i = 0; i < 4; ++i) {
        const float h = Axle(i < 2).ShockHeight;
        ModifyBizhendian(i, HandleY(shock, h), h);
    }
}

void ShockSubView::ModifyBizhendian(int index, float targetY, float height) {
    if (SceneObject* handle = bizhendians[index].Get()) {
        // The position is set in world space because HandleY yields a world height; x and z stay
        // with the bar.
        Transform* t = handle->GetTransform();
        const Vector3 p = t->Position();
        t->SetPosition({p.x, targetY, p.z});
    }
    SetLabels(index, index + 1, height);
}

void ShockSubView::SetLabels(int from, int to, float height) {
    for (int i = from; i < to; ++i)
        if (showShockTexts[i]) showShockTexts[i]->SetText(HeightText(height));
}

void ShockSubView::ShowHandles(bool show) {
    for (const auto& handle : bizhendians)
        if (handle) handle->SetActive(show);
}

void ShockSubView::ShowBizhendian(SceneObject* handle) {
    if (handle) Tweens::Scale(handle->GetTransform(), {1, 1, 1}, kScaleSeconds).SetEase(Ease::InOutQuad);
}

void ShockSubView::HideBizhendian(SceneObject* handle) {
    if (handle) Tweens::Scale(handle->GetTransform(), {kShrunk, kShrunk, kShrunk}, kScaleSeconds).SetEase(Ease::InOutQuad);
}

// Moves the two bars of an axle by equal and opposite amounts along x, starting from their initial
// positions, so repeated calls don't add up. An offset equal to the last one is skipped; the last
// offsets start at 0, which matches the untouched initial positions.
void ShockSubView::SetHuatiaoPos() {
    if (!CarHelper::WheelsBehaviour) return;
    const auto offset = [](bool frontAxle) {
        const Configs::WheelConfig& axle = Axle(frontAxle);
        // Thousandths of the difference between spacer and ETValue: a spacing of 15 and an ETValue
        // of 35 give -0.02.
        return (static_cast<float>(axle.Spacing) - axle.ETValue) / 1000.0f;
    };
    const auto place = [this](int first, float value) {
        for (int i = first; i < first + 2; ++i)
            if (huatiao[i]) {
                const float sign = i == first ? 1.0f : -1.0f;
                huatiao[i]->GetTransform()->SetLocalPosition(initPos_huatiao[i] + Vector3{sign * value, 0, 0});
            }
    };
    offset_Front = offset(true);
    offset_Rear = offset(false);
    if (offset_Front != lastOffset_Front) {
        place(0, offset_Front);
        lastOffset_Front = offset_Front;
    }
    if (offset_Rear != lastOffset_Rear) {
        place(2, offset_Rear);
        lastOffset_Rear = offset_Rear;
    }
}

// --- dragging

void ShockSubView::Update() {
    Camera* camera = CameraHelper::Main.Get();
    if (!camera || !CarHelper::WheelsBehaviour) return;
    // Only the camera's yaw is copied, so the bars turn towards it without tilting.
    const float yaw = camera->GetTransform()->Rotation().EulerAngles().y;
    for (const auto& bar : huatiao)
        if (bar) bar->GetTransform()->SetLocalEulerAngles({270, yaw, 0});
    if (InputHelper::MouseButtonDown() && !InputHelper::AlreadyHitUI()) Press();
    if (InputHelper::GetMouseButton() && hasHit) Drag();
    if (InputHelper::MouseButtonUp() && hasHit) Release();
}

// The z of the screen point is its depth from the camera, and it decides how far a pixel of
// pointer travel moves in the world.
float ShockSubView::WorldY(Vector3 screen) const { return CameraHelper::Main->ScreenToWorldPoint(screen).y; }

void ShockSubView::Press() {
    const Ray ray = CameraHelper::Main->ScreenPointToRay(Input::MousePosition());
    const bool any = Physics::Raycast(ray, hit, Physics::kNoLimit, kDefaultLayer);
    SceneObject* target = any && hit.collider ? hit.collider->GetSceneObject() : nullptr;
    if (!target || target->Name() != "bizhendian") {
        if (bizhendian) HideBizhendian(bizhendian.Get());
        bizhendian = nullptr;
        return;
    }
    // The previously grabbed handle stays enlarged after release and shrinks here, when another
    // one is taken.
    if (bizhendian && bizhendian.Get() != target) HideBizhendian(bizhendian.Get());
    ShowBizhendian(target);
    bizhendian = target;
    struct Bar {
        const char* name;
        bool front;
        int label, partner;
    };
    // Bar name, axle, index of the bar's own label and handle, and index of the other bar on that
    // axle, which is dragged along.
    static constexpr Bar kBars[] = {{"1", true, 0, 1}, {"2", true, 1, 0}, {"3", false, 2, 3}, {"4", false, 3, 2}};
    const Transform* parent = target->GetTransform()->Parent();
    for (const Bar& bar : kBars)
        if (parent && parent->GetSceneObject()->Name() == bar.name) {
            front = bar.front;
            textValue = bar.label;
            linkedValue = hitLinkedValue = bar.partner;
            // The height before the drag, which Release compares against and uses as the undo
            // value.
            lastChassisHeight = Axle(front).ShockHeight;
        }
    hasHit = true;
    InputHelper::SetAlreadyHitUI(true);
    const Vector3 mouse = Input::MousePosition();
    // The handle's own depth goes with the pointer position and is kept for the whole drag, so
    // that the handle follows the pointer at the handle's distance.
    mScreenLastPosition = {mouse.x, mouse.y, CameraHelper::Main->WorldToScreenPoint(target->GetTransform()->Position()).z};
}

void ShockSubView::Drag() {
    if (!bizhendian) return;
    const Vector3 mouse = Input::MousePosition();
    const Vector3 now{mouse.x, mouse.y, mScreenLastPosition.z};
    Transform* handle = bizhendian->GetTransform();
    // Adds the pointer's world travel since the last frame and keeps the result on the bar: a
    // handle at 0.92 pulled up by 0.05 stops at 0.935, which HeightOf turns into ChassisHeight +
    // MaxHeight.
    const float y = std::clamp(handle->Position().y + WorldY(now) - WorldY(mScreenLastPosition), kLowestY, kHighestY);
    for (int i : {textValue, linkedValue})
        if (bizhendians[i]) {
            Transform* t = bizhendians[i]->GetTransform();
            const Vector3 p = t->Position();
            t->SetPosition({p.x, y, p.z});
        }
    const float h = HeightOf(shock, y);
    SetLabels(textValue, textValue + 1, h);
    SetLabels(linkedValue, linkedValue + 1, h);
    mScreenLastPosition = now;
    SetHeight(front, h);
}

void ShockSubView::Release() {
    hasHit = false;
    const float height = Axle(front).ShockHeight;
    ToolsView* tools = ToolsView::Instance();
    if (height == lastChassisHeight || !tools) return;
    Ref<ShockSubView> self(this);
    // Copied for the step, because the member changes with the next press on the other axle.
    const bool frontAxle = front;
    tools->AddStep(std::make_unique<Step<float>>(
        lastChassisHeight, height,
        [self, frontAxle](const float& h) {
            if (!self || !CarHelper::WheelsBehaviour) return;
            frontAxle ? self->ModifyFrontChassisHeight(h) : self->ModifyBehindChassisHeight(h);
        },
        true));
}
