/*
 * Tests a small sphere at the camera against the enabled colliders with the target tag and turns
 * changes into blur tweens. Each frame's list of touched colliders is compared with the list kept
 * from the frame before: a new one starts the blur, a missing one starts the clearing.
 */
#include "Common/CameraBlurForCollision.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Tween.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(CameraBlurForCollision)

namespace {
constexpr float kFar = 1000;
}

void CameraBlurForCollision::SerializeFields(FieldVisitor& v) {
    v("blurRadius_Max", blurRadius_Max);
    v("colliderRadius", colliderRadius);
    v("targetTag", targetTag);
}

bool CameraBlurForCollision::Touches(Collider& collider, Vector3 centre, float radius) {
    // Inside: a ray from far above enters the shape before the centre, and none leaving the centre
    // upwards meets a surface from outside (rays starting inside a shape do not hit it).
    const Vector3 up = Vector3::Up();
    const auto entry = collider.Cast(Ray(centre + up * kFar, -up), kFar);
    if (entry && !collider.Cast(Ray(centre, up), kFar)) return true;
    // Outside the shape, six rays of the sphere's radius along the world axes look for a surface
    // close by.
    for (const Vector3 direction :
         {Vector3::Right(), -Vector3::Right(), up, -up, Vector3::Forward(), -Vector3::Forward()})
        if (collider.Cast(Ray(centre, direction), radius)) return true;
    return false;
}

void CameraBlurForCollision::Start() {
    m_BlurBehind = Get<Camera>();
    // Tweens start from the camera's current radius, so it begins at zero.
    if (m_BlurBehind) m_BlurBehind->effects.blurRadius = 0;
}

void CameraBlurForCollision::Update() {
    const Vector3 centre = GetTransform()->Position();
    std::vector<Ref<Collider>> now;
    for (Collider* collider : Collider::Enabled())
        if (collider->GetSceneObject()->CompareTag(targetTag) && Touches(*collider, centre, colliderRadius))
            now.emplace_back(collider);
    const auto in = [](const std::vector<Ref<Collider>>& list, const Ref<Collider>& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    for (const Ref<Collider>& collider : now)
        if (!in(touching_, collider)) OnTriggerEnter();
    for (const Ref<Collider>& collider : touching_)
        if (!in(now, collider)) OnTriggerExit();
    // Replaced only after both comparisons, which need the previous frame's list.
    touching_ = std::move(now);
}

void CameraBlurForCollision::OnTriggerEnter() { TweenBlur(blurRadius_Max, 2); }

void CameraBlurForCollision::OnTriggerExit() { TweenBlur(0, 4); }

void CameraBlurForCollision::TweenBlur(float to, float seconds) {
    if (!m_BlurBehind) return;
    Ref<Camera> camera = m_BlurBehind;
    // The tween holds a Ref and tests it at each step, since the camera may be gone before the
    // seconds are over.
    Tweens::To(camera->effects.blurRadius, to, seconds, [camera](float radius) {
        if (camera) camera->effects.blurRadius = radius;
    }).SetTarget(GetSceneObject());
}
