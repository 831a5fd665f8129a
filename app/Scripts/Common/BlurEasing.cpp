/*
 * Blurs the picture of the parent's camera while enabled and keeps its own transform drifting
 * behind it. The coroutine picks a random place, runs one tween there and waits for its end before
 * picking the next. Coroutine and tween are separate, so both must be stopped on disable.
 */
#include "Common/BlurEasing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "Helper/CameraHelper.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BlurEasing)

namespace {
constexpr float kSecondsPerUnit = 50;

std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

float Uniform(float halfRange) {
    // The guard keeps an axis with no room to move at 0.
    return halfRange > 0 ? std::uniform_real_distribution<float>(-halfRange, halfRange)(Random()) : 0;
}
}  // namespace

void BlurEasing::SerializeFields(FieldVisitor& v) { v("blurRadius", blurRadius); }

void BlurEasing::SetBlur(float radius) {
    Transform* parent = GetTransform()->Parent();
    if (auto* camera = parent ? parent->GetSceneObject()->Get<Camera>() : nullptr) camera->effects.blurRadius = radius;
}

void BlurEasing::OnEnable() {
    SetBlur(blurRadius);
    drift_ = StartCoroutine(Drift());
}

void BlurEasing::OnDisable() {
    SetBlur(0);
    // The coroutine has to go too: killing only the tween would end its wait and let it start
    // another move.
    StopCoroutine(drift_);
    tweener.Kill();
}

Routine BlurEasing::Drift() {
    for (;;) {
        const Camera* camera = CameraHelper::Main.Get();
        // The view's height at distance 1: a 60 degree field of view gives about 1.155, so a quad
        // 1.5 high may shift 0.173 either way.
        const float span = camera ? 2 * std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360) : 0;
        const Vector3 scale = GetTransform()->LocalScale();
        const float halfX = std::max(0.0f, (scale.x - span * (camera ? camera->Aspect() : 1)) / 2);
        const float halfY = std::max(0.0f, (scale.y - span) / 2);
        const Vector3 to{Uniform(halfX), Uniform(halfY), 1};
        Transform* transform = GetTransform();
        const Vector3 from = transform->LocalPosition();
        tweener = Tweens::To(0.0f, 1.0f, kSecondsPerUnit * (to - from).Magnitude(),
                             [transform, from, to](float t) {
                                 // Cosine easing from 0 to 1 starts and ends each move at zero
                                 // speed.
                                 const float eased = 0.5f * (1 - std::cos(std::numbers::pi_v<float> * t));
                                 transform->SetLocalPosition(from + (to - from) * eased);
                             })
                      .SetEase(Ease::Linear)
                      .SetTarget(transform);
        const WaitWhile moving{[this] { return tweener.IsActive(); }};
        co_await moving;
    }
}
