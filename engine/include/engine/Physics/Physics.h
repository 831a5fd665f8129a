// Rays against the colliders of the scene: the nearest hit, or every hit nearest first, within a
// distance and on the layers of a mask (Layers::Mask).
#pragma once

#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/Physics/Collider.h"

namespace engine {

class Physics {
public:
    Physics() = delete;
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    // Every layer but "Ignore Raycast".
    static int DefaultLayers();

    // The nearest hit, if any; `hit` is left alone on a miss.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kNoLimit, int layerMask = DefaultLayers());
    // Every collider the ray hits (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kNoLimit,
                                              int layerMask = DefaultLayers());
};

}  // namespace engine
