#include "engine/Physics/Physics.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace engine {

int Physics::DefaultLayers() {
    int ignored = Layers::ByName("Ignore Raycast");
    return ignored < 0 ? -1 : ~(1 << ignored);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return hits;
    // A mesh collider may build itself during its first cast; the list is copied so that nothing it
    // does there can disturb the loop.
    const std::vector<Collider*> colliders = Collider::Enabled();
    for (Collider* collider : colliders) {
        int layer = collider->GetSceneObject()->Layer();
        if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) continue;
        if (std::optional<RaycastHit> hit = collider->Cast(ray, maxDistance)) hits.push_back(*hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
