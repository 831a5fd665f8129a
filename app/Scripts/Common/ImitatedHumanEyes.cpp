#include "Common/ImitatedHumanEyes.h"

#include <algorithm>
#include <cmath>

#include "Common/CameraMath.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Utility/InputHelper.h"
#include "engine/Input.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;
using camera_math::Linecast;
using camera_math::LookRotation;
using camera_math::Nlerp;

ENGINE_REGISTER_COMPONENT(ImitatedHumanEyes)

namespace {
constexpr float kEyeFieldOfView = 46, kOrbitFieldOfView = 30;
constexpr float kGuideMargin = 0.8f;
constexpr float kEyeHeight = 1.2f;
constexpr float kWheelInset = 0.6f;
constexpr float kMaxPathRadius = 8;
constexpr float kRadiusSeconds = 0.8f;

float ScreenWidth() { return static_cast<float>(std::max(1, Screen::Width())); }
float ScreenHeight() { return static_cast<float>(std::max(1, Screen::Height())); }

SceneObject* MakeChild(const char* name, Transform* parent) { return SceneObject::Create(name, parent); }

CapsuleCollider* MakePath(const char* name, const char* layer, Transform* parent) {
    SceneObject* object = MakeChild(name, parent);
    object->SetLayer(Layers::ByName(layer));
    auto* capsule = object->Add<CapsuleCollider>();
    capsule->direction = 2;
    capsule->SetEnabled(false);
    return capsule;
}

// The world height of the middle of the shell's collision mesh.
float MiddleHeight(SceneObject* shell) {
    auto* collider = shell->Get<MeshCollider>();
    if (collider && collider->SharedMesh())
        return shell->GetTransform()->TransformPoint(collider->SharedMesh()->GetBounds().center).y;
    if (auto* renderer = shell->Get<Renderer>()) return renderer->GetBounds().center.y;
    return shell->GetTransform()->Position().y;
}

SceneObject* CarRoot() {
    SceneObject* body = CarHelper::CarBody.Get();
    Transform* parent = body ? body->GetTransform()->Parent() : nullptr;
    return parent ? parent->GetSceneObject() : nullptr;
}
}  // namespace

void ImitatedHumanEyes::Awake() {
    // A rig starts switched off: CameraHelper switches on the rig of its mode.
    SetEnabled(false);
    camera_ = Get<Camera>();
    Transform* parent = GetTransform()->Parent();
    Transform* center = parent ? parent->Find("Center") : nullptr;
    if (!center) return;
    center_ = center;
    if (center->Find("ImitatedHumanEyes"))
        isContrast = true;
    else
        CreatePathObjects(center);
}

void ImitatedHumanEyes::CreatePathObjects(Transform* center) {
    Transform* holder = MakeChild("ImitatedHumanEyes", center)->GetTransform();
    aroundObj_ = MakeChild("AroundObj", holder)->GetTransform();
    aroundObj_->SetPosition({10, 1, 0});
    waySmall_ = MakePath("Shell_WaySmall", "Way", holder);
    wayBig_ = MakePath("Shell_WayBig", "Water", holder);
    wayBigAroundObj_ = MakeChild("WayBigAroundObj", holder)->GetTransform();
    dirObj_ = MakeChild("DirObj", GetTransform()->Parent())->GetTransform();
}

void ImitatedHumanEyes::TweenFieldOfView(float to) {
    fieldOfViewTween_.Kill();
    Camera* camera = camera_.Get();
    if (!camera) return;
    fieldOfViewTween_ =
        Tweens::To(camera->fieldOfView, to, 1, [camera](float fov) { camera->fieldOfView = fov; }).SetTarget(camera);
}

void ImitatedHumanEyes::OnEnable() {
    if (!isContrast && waySmall_) {
        waySmall_->SetEnabled(true);
        wayBig_->SetEnabled(true);
    }
    SceneObject* car = CarRoot();
    if (currentCarName.empty() || !car || currentCarName != car->Name()) isSettingInitialData = true;
    TweenFieldOfView(kEyeFieldOfView);
}

void ImitatedHumanEyes::OnDisable() {
    if (!isContrast && waySmall_) {
        waySmall_->SetEnabled(false);
        wayBig_->SetEnabled(false);
    }
    fieldOfViewTween_.Kill();
    if (camera_) camera_->fieldOfView = kOrbitFieldOfView;
}

void ImitatedHumanEyes::SetPathRadius(float radius) {
    waySmall_->radius = radius;
    waySmall_->height = 2 * radius + carLength;
    wayBig_->radius = radius + kGuideMargin;
    wayBig_->height = 2 * wayBig_->radius + carLength;
    distance_aroundObj = wayBig_->height * 0.5f + 0.02f;
}

bool ImitatedHumanEyes::SettingInitialData() {
    SceneObject* car = CarRoot();
    Transform* wheel = car ? car->GetTransform()->Find("wheels/w1") : nullptr;
    Transform* shell = CarHelper::CarBody ? CarHelper::CarBody->GetTransform()->Find("shell") : nullptr;
    if (!wheel || !shell) return false;
    currentCarName = std::string(car->Name());
    const Vector3 w = wheel->Position();
    carWidth = std::fabs(w.x) * 2;
    carLength = std::fabs(w.z) * 2 - kWheelInset;
    shell_ = shell->GetSceneObject();
    currentViewHeight = MiddleHeight(shell_.Get());
    current_Y = kEyeHeight;
    shell_WaySmall_CurrentRadius = carWidth * 0.5f * 5;
    waySmall_->center = wayBig_->center = Vector3::Zero();
    SetPathRadius(shell_WaySmall_CurrentRadius);
    front_car = {0, currentViewHeight, carLength / 2};
    back_car = {0, currentViewHeight, -carLength / 2};
    return true;
}

void ImitatedHumanEyes::PlaceAroundObj() {
    aroundObj_->SetPosition(center_->Position() - aroundObj_->Forward() * distance_aroundObj);
}

bool ImitatedHumanEyes::TouchGuide() {
    RaycastHit hit;
    if (!Linecast(aroundObj_->Position(), center_->Position(), {"Water"}, hit)) return false;
    wayBigAroundObj_->SetPosition(hit.point);
    return true;
}

Vector3 ImitatedHumanEyes::LookTarget(Vector3 point, float acrossHeight) const {
    if (point.z >= carLength / 2) return front_car;
    if (point.z <= -carLength / 2) return back_car;
    return {0, acrossHeight, point.z};
}

bool ImitatedHumanEyes::LookGestureHeld() const {
    if (Input::GetMouseButton(1)) return true;
    if (Input::TouchCount() != 2) return false;
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    return a.phase == TouchPhase::Moved && b.phase == TouchPhase::Moved &&
           a.deltaPosition.x * b.deltaPosition.x + a.deltaPosition.y * b.deltaPosition.y > 0;
}

void ImitatedHumanEyes::Look() {
    const Vector3 pan = InputHelper::GetPanOffset();
    const Vector3 euler = GetTransform()->Rotation().EulerAngles();
    GetTransform()->SetRotation(Quaternion::Euler(euler.x - pan.y / ScreenHeight() * 180 * 0.5f,
                                                  euler.y + pan.x / ScreenHeight() * 180 * 0.5f, 0));
    isLooking = true;
}

void ImitatedHumanEyes::LateUpdate() {
    if (isContrast) {
        if (Camera* main = CameraHelper::Main.Get(); main && camera_) {
            camera_->fieldOfView = main->fieldOfView;
            GetTransform()->SetPosition(main->GetTransform()->Position());
            GetTransform()->SetRotation(main->GetTransform()->Rotation());
        }
        return;
    }
    if (!dirObj_ || InputHelper::AlreadyHitUI()) return;
    Transform* eye = GetTransform();
    eye->SetPosition(dirObj_->Position());

    if (isSettingInitialData) {
        if (!SettingInitialData()) return;
        const Vector3 euler = aroundObj_->Rotation().EulerAngles();
        aroundObj_->SetRotation(Quaternion::Euler(euler.x, x, 0));
        PlaceAroundObj();
        if (TouchGuide()) {
            wayBigAroundObj_->SetRotation(LookRotation(front_car - wayBigAroundObj_->Position()));
            RaycastHit hit;
            if (Physics::Raycast(Ray(wayBigAroundObj_->Position(), wayBigAroundObj_->Forward()), hit, 100,
                                 Layers::Mask({"Shell", "Way"})))
                dirObj_->SetPosition({hit.point.x, kEyeHeight, hit.point.z});
            eye->SetRotation(LookRotation(front_car - eye->Position()));
        }
        isSettingInitialData = false;
    }

    if (InputHelper::GetMouseButton()) {
        const float dx = InputHelper::GetAxisX(), dy = InputHelper::GetAxisY();
        if (std::fabs(dx) > 1.4f * std::fabs(dy)) {
            x += dx / ScreenWidth() * 180 * 0.8f;
            if (x >= 360)
                x -= 360;
            else if (x <= 0)
                x += 360;
            aroundTween_.Kill();
            Transform* around = aroundObj_.Get();
            const Quaternion from = around->Rotation(), to = Quaternion::Euler(0, x, 0);
            aroundTween_ = Tweens::To(0.0f, 1.0f, 1, [around, from, to](float t) {
                               around->SetRotation(Nlerp(from, to, t));
                           }).SetTarget(around);
        }
        current_Y = std::clamp(current_Y + dy / ScreenHeight() * -180 * 0.02f, min_Y, max_Y);
        isStartSettingHeight = true;
    }

    PlaceAroundObj();
    if (TouchGuide()) {
        const Vector3 guide = wayBigAroundObj_->Position();
        wayBigAroundObj_->SetRotation(LookRotation(LookTarget(guide, 1) - guide));
        RaycastHit hit;
        if (Physics::Raycast(Ray(guide, wayBigAroundObj_->Forward()), hit, 100, Layers::Mask({"Shell", "Way"}))) {
            const Vector3 forward = dirObj_->Forward();
            dirObj_->SetPosition(
                {hit.point.x - 0.3f * forward.x, dirObj_->Position().y, hit.point.z - 0.3f * forward.z});
        }
    }

    if (const float scroll = InputHelper::GetAxisScrollWheel(); scroll != 0) {
        isSettingDistance = true;
        shell_WaySmall_CurrentRadius = std::clamp(shell_WaySmall_CurrentRadius + scroll / ScreenHeight() * -180 * 0.03f,
                                                  carWidth / 2, kMaxPathRadius);
        radiusTween_.Kill();
        radiusTween_ = Tweens::To(waySmall_->radius, shell_WaySmall_CurrentRadius, kRadiusSeconds,
                                  [this](float r) { SetPathRadius(r); })
                           .SetTarget(this)
                           .OnComplete([this] { isSettingDistance = false; });
    }

    const bool held = LookGestureHeld();
    if (!isSettingDistance && !isReRotation && held)
        Look();
    else if (isLooking && !held) {
        isReRotation = true;
        isLooking = false;
    }

    const Quaternion facing = LookRotation(dirObj_->Forward());
    if (isReRotation) {
        eye->SetRotation(Nlerp(eye->Rotation(), facing, Time::DeltaTime() * 12));
        if (std::fabs(std::fabs(eye->Rotation().w) - std::fabs(facing.w)) < 1e-4f) isReRotation = false;
    } else if (!isLooking) {
        eye->SetRotation(facing);
    }

    if (isStartSettingHeight) {
        Vector3 p = dirObj_->Position();
        const float factor = Math::Clamp01(Time::DeltaTime() * 4);
        p.y += (current_Y - p.y) * factor;
        dirObj_->SetPosition(p);
        if (std::fabs(current_Y - p.y) < 0.1f) isStartSettingHeight = false;
    }

    if (shell_) {
        if (const float height = MiddleHeight(shell_.Get()); height != currentViewHeight) currentViewHeight = height;
    }

    const Vector3 point = dirObj_->Position();
    dirObj_->SetRotation(LookRotation(LookTarget(point, currentViewHeight) - point));
}
