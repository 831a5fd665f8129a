/*
 * Orbits the camera round a target by chasing goals: input changes the goal angles x and y and
 * desiredDistance, while the transform's rotation and distance move towards them over several
 * frames. Each late update turns first, then lets Zoom settle the distance along the new view
 * direction, then places the camera and finally pans the target. centerPt keeps the target's
 * starting place, to which resets return and round which panning is limited.
 */
#include "Common/FollowRotationBehaviour.h"

#include "Common/CameraMath.h"

#include <algorithm>

#include "engine/Physics/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "Utility/InputHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FollowRotationBehaviour)

using camera_math::Linecast;
using camera_math::MoveTowards;
using camera_math::Nlerp;

void FollowRotationBehaviour::SerializeFields(FieldVisitor& v) {
    v("target", target);
    v("mSpeed", mSpeed);
    v("yMinLimit", yMinLimit);
    v("yMaxLimit", yMaxLimit);
    v("distance", distance);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("enableSpeedScale", enableSpeedScale);
    v("myCamera", myCamera);
    v("translatable", translatable);
    v("allowSurfaceDistance", allowSurfaceDistance);
}

void FollowRotationBehaviour::Awake() {
    // A rig starts switched off: CameraHelper switches on the rig of its mode.
    SetEnabled(false);
    desiredDistance = distance;
    const Vector3 euler = GetTransform()->Rotation().EulerAngles();
    x = euler.y;
    y = euler.x;
    if (!myCamera) myCamera = Get<Camera>();
    if (target) centerPt = target->Position();
    // The pan limit is the world distance from the centre to the middle of the screen's y = 0
    // edge, at the centre's depth; it is measured once, with the view as it stands here.
    if (myCamera && target) {
        const float depth = myCamera->WorldToScreenPoint(centerPt).z;
        radius = (myCamera->ScreenToWorldPoint({Screen::Width() / 2.0f, 0, depth}) - centerPt).Magnitude();
    }
}

float FollowRotationBehaviour::ClampPitch(float pitch) const {
    return camera_math::WrapAngle(pitch, yMinLimit, yMaxLimit);
}

void FollowRotationBehaviour::EulerAngles(Vector2 angle) {
    x = angle.x;
    y = ClampPitch(angle.y);
}

void FollowRotationBehaviour::CenterPoint(Vector3 point) {
    if (target) target->SetPosition(point);
}

// Sets goal and transform together, so the next late update has no turn left to smooth out.
void FollowRotationBehaviour::EulerAnglesNonDamping(Vector2 angle) {
    EulerAngles(angle);
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    GetTransform()->SetRotation(rotation);
    if (target) GetTransform()->SetPosition(target->Position() - rotation * Vector3::Forward() * distance);
}

void FollowRotationBehaviour::ResetCenterPoint() {
    if (!target) return;
    target->SetPosition(centerPt);
    GetTransform()->SetPosition(target->Position() - GetTransform()->Forward() * distance);
}

// Switching either way puts the target back on its start position, dropping an earlier pan.
void FollowRotationBehaviour::SetTranslatable(bool value) {
    translatable = value;
    if (target) target->SetPosition(centerPt);
}

void FollowRotationBehaviour::LateUpdate() {
    // Over the UI the whole step is skipped, so a turn or zoom still under way pauses as well.
    if (!target || InputHelper::AlreadyHitUI()) return;
    if (InputHelper::GetMouseButton()) {
        // Drags turn more slowly close up: with desiredDistance 150, minDistance 100 and
        // allowDistance 150 the scale is 0.2 + 0.8 * 50 / 150, about 0.47. allowDistance is 0
        // until Zoom has run, hence the test before dividing.
        if (enableSpeedScale && allowDistance > 0)
            speedScale = std::clamp(0.2f + 0.8f * (desiredDistance - minDistance) / allowDistance, 0.2f, 1.0f);
        // At scale 1 a drag over the full screen width turns the goal by 180 degrees.
        x += speedScale * (InputHelper::GetAxisX() / float(std::max(1, Screen::Width())) * 180);
        y = ClampPitch(y - speedScale * (InputHelper::GetAxisY() / float(std::max(1, Screen::Height())) * 180));
    }
    const float deltaTime = Time::DeltaTime();
    // Covers a share of the remaining turn, 10% in a frame of 0.02 s; Nlerp clamps the share, so a
    // long frame cannot overshoot.
    GetTransform()->SetRotation(Nlerp(GetTransform()->Rotation(), Quaternion::Euler(y, x, 0), deltaTime * 5));
    Zoom(InputHelper::GetAxisScrollWheel(), deltaTime);
    Vector3 position = target->Position() - GetTransform()->Forward() * distance;
    // Keeps the camera at a height of at least 0.05, whatever the pitch and distance.
    position.y = std::max(position.y, 0.05f);
    GetTransform()->SetPosition(position);
    // Runs once the camera is placed, because it projects the target through it; the camera
    // follows the moved target in the next late update.
    Pan();
    if (InputHelper::DoubleClick()) target->SetPosition(centerPt);
}

// The first line-cast that hits decides how far the camera may be from its target.
void FollowRotationBehaviour::Zoom(float scroll, float deltaTime) {
    const Vector3 camera = GetTransform()->Position();
    const Vector3 forward = GetTransform()->Forward();
    const Vector3 centre = target->Position();
    RaycastHit hit;
    if (Linecast(centre, camera, {"Environment"}, hit)) {
        desiredDistance -= scroll * mSpeed;
        allowDistance = (hit.point - centre).Magnitude();
        // Scenery nearer than the zoom limit wins: the camera stays on this side of it.
        desiredDistance = std::clamp(desiredDistance, std::min(minDistance, allowDistance), allowDistance);
        MoveTowards(distance, desiredDistance, deltaTime * 15);
    } else if (Linecast(camera, centre, {"Shell"}, hit)) {
        desiredDistance -= scroll * mSpeed;
        allowDistance = (hit.point - centre).Magnitude() + allowSurfaceDistance;
        // Lowers the limit for good, so later frames and the other branches use the smaller
        // minDistance too.
        if (allowDistance < minDistance) minDistance = allowDistance;
        desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
        // Only the distance is held outside the shell, not the wish: with desiredDistance 105 and
        // allowDistance 120 the camera goes to 120, and can close in to 105 once the shell is out
        // of the way. The max keeps the bounds ordered when allowDistance exceeds maxDistance.
        MoveTowards(distance, std::clamp(desiredDistance, allowDistance, std::max(allowDistance, maxDistance)),
                    deltaTime * 5);
    } else if (Linecast(camera, centerPt, {"Shell"}, hit)) {
        // Reached when the line to the target misses the shell but the line to the start centre
        // meets it, as after a pan; the wish may then go down to 0.
        desiredDistance = std::clamp(desiredDistance - scroll * mSpeed, 0.0f, maxDistance);
        allowDistance = (hit.point - forward * allowSurfaceDistance - centre).Magnitude();
        MoveTowards(distance, std::clamp(desiredDistance, allowDistance, std::max(allowDistance, maxDistance)),
                    deltaTime * 5);
    } else if (Linecast(camera - forward * maxDistance, camera, {"Shell"}, hit)) {
        // The shell lies behind the camera, so the goal becomes a point allowSurfaceDistance
        // outside it; scrolling has no effect in this branch.
        allowDistance = (hit.point - forward * allowSurfaceDistance - centre).Magnitude();
        desiredDistance = allowDistance;
        MoveTowards(distance, desiredDistance, deltaTime * 15);
    } else {
        desiredDistance = std::clamp(desiredDistance - scroll * mSpeed, minDistance, maxDistance);
        allowDistance = desiredDistance;
        MoveTowards(distance, desiredDistance, deltaTime * 5);
    }
}

void FollowRotationBehaviour::Pan() {
    const Vector3 offset = translatable ? InputHelper::GetPanOffset() : Vector3::Zero();
    if (offset.SqrMagnitude() < 1e-10f || !myCamera) return;
    Vector3 screen = myCamera->WorldToScreenPoint(target->Position());
    // Subtracting the offset moves the target against the drag, at unchanged depth.
    screen = {screen.x - offset.x, screen.y - offset.y, screen.z};
    Vector3 moved = myCamera->ScreenToWorldPoint(screen) - centerPt;
    // A pan past the limit keeps its direction and is cut to the radius: 5 units with a radius of
    // 2 become 2.
    if (moved.Magnitude() > radius) moved = moved.Normalized() * radius;
    target->SetPosition(centerPt + moved);
}
