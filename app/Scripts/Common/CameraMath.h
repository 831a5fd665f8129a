// The small geometry the camera rigs share: line-casts by layer name, rotations towards a goal.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/Math.h"
#include "engine/Physics/Physics.h"
#include "engine/SceneObject.h"

namespace camera_math {

// A line-cast from a to b against the named layers; false for a line of no length.
inline bool Linecast(engine::Vector3 a, engine::Vector3 b, std::initializer_list<std::string_view> layers,
                     engine::RaycastHit& hit) {
    const engine::Vector3 span = b - a;
    const float length = span.Magnitude();
    if (length <= 1e-5f) return false;
    return engine::Physics::Raycast(engine::Ray(a, span), hit, length, engine::Layers::Mask(layers));
}

// Normalised linear interpolation between two rotations, t clamped to 0..1.
inline engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = engine::Math::Clamp01(t);
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return length > 0 ? engine::Quaternion{q.x / length, q.y / length, q.z / length, q.w / length} : b;
}

// The rotation that looks along a direction with the world's up kept up (no roll).
inline engine::Quaternion LookRotation(engine::Vector3 direction) {
    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (horizontal <= 1e-6f && std::fabs(direction.y) <= 1e-6f) return engine::Quaternion::Identity();
    constexpr float kDegrees = 57.2957795f;
    return engine::Quaternion::Euler(-std::atan2(direction.y, horizontal) * kDegrees,
                                     std::atan2(direction.x, direction.z) * kDegrees, 0);
}

// An angle brought into -360..360 by one turn and clamped to [lo, hi].
inline float WrapAngle(float angle, float lo, float hi) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, lo, hi);
}

// value += (goal - value) x factor, the factor clamped to 0..1.
inline void MoveTowards(float& value, float goal, float factor) {
    value += (goal - value) * engine::Math::Clamp01(factor);
}

}  // namespace camera_math
