#include "Common/PanoramicBehaviour.h"

#include <algorithm>

#include "Common/CameraMath.h"
#include "Utility/InputHelper.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;
using camera_math::WrapAngle;

ENGINE_REGISTER_COMPONENT(PanoramicBehaviour)

namespace {
constexpr float kMinFov = 30, kMaxFov = 90;
}

void PanoramicBehaviour::EulerAngles(Vector2 angles) {
    rotationX = WrapAngle(angles.x, -360, 360);
    rotationY = WrapAngle(angles.y, -90, 90);
    GetTransform()->SetRotation(Quaternion::Euler(rotationY, rotationX, 0));
}

void PanoramicBehaviour::Start() {
    myCamera = Get<Camera>();
    const Vector3 euler = GetTransform()->Rotation().EulerAngles();
    rotationX = euler.y;
    rotationY = euler.x;
    if (myCamera) targetFov = myCamera->fieldOfView;
}

void PanoramicBehaviour::LateUpdate() {
    if (!myCamera || InputHelper::AlreadyHitUI()) return;
    if (InputHelper::GetMouseButton()) {
        // Dragging right turns the view left, as when grabbing a panorama.
        rotationX = WrapAngle(
            rotationX + InputHelper::GetAxisX() / static_cast<float>(std::max(1, Screen::Width())) * -90, -360, 360);
        rotationY = WrapAngle(
            rotationY + InputHelper::GetAxisY() / static_cast<float>(std::max(1, Screen::Height())) * 90, -90, 90);
    }
    const float deltaTime = Time::DeltaTime();
    Transform* transform = GetTransform();
    transform->SetRotation(
        camera_math::Nlerp(transform->Rotation(), Quaternion::Euler(rotationY, rotationX, 0), deltaTime * 6));
    if (const Vector3 offset = InputHelper::GetPanOffset(); offset.SqrMagnitude() >= 1e-10f) Pan(offset);
    if (const float scroll = InputHelper::GetAxisScrollWheel(); scroll != 0)
        targetFov = std::clamp(myCamera->fieldOfView - 0.1f * scroll, kMinFov, kMaxFov);
    myCamera->fieldOfView += (targetFov - myCamera->fieldOfView) * Math::Clamp01(deltaTime * 15);
}

// World units per pixel at the depth of the camera's parent; the camera moves along its right and
// forward directions, its height kept.
void PanoramicBehaviour::Pan(Vector3 offset) {
    Transform* transform = GetTransform();
    const Transform* parent = transform->Parent();
    const float depth = myCamera->WorldToScreenPoint(parent ? parent->Position() : Vector3::Zero()).z;
    const float scale =
        (myCamera->ScreenToWorldPoint({0, 100, depth}) - myCamera->ScreenToWorldPoint({0, 0, depth})).Magnitude() / 100;
    const Vector3 move = (transform->Right() * offset.x + transform->Forward() * offset.y) * scale;
    Vector3 position = transform->Position();
    position.x -= move.x;
    position.z -= move.z;
    if (limitBounds.Size().SqrMagnitude() > 0 && !limitBounds.Contains(position)) {
        const Vector3 lo = limitBounds.Min(), hi = limitBounds.Max();
        position = {std::clamp(position.x, lo.x, hi.x), std::clamp(position.y, lo.y, hi.y),
                    std::clamp(position.z, lo.z, hi.z)};
    }
    transform->SetPosition(position);
}
