// A picture projected onto the car's painted parts. The component holds the projection box, the
// picture and the requested pose; DecalBuilder cuts the parts inside the box into `mesh`, which this
// object draws with the decal's material. DecalHelper keeps two per decal record (the decal and its
// symmetric twin).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Mesh;
class MeshCollider;
class SceneObject;
class Texture2D;
}  // namespace engine

class Decal : public engine::Behaviour {
public:
    ENGINE_COMPONENT(Decal)

    std::shared_ptr<engine::Texture2D> texture;
    engine::Vector3 size = engine::Vector3::One();
    engine::Color color = engine::Color::White();
    bool isShape = false;
    float rotateAngle = 0;
    float pushDistance = 0.002f;
    std::vector<engine::Ref<engine::SceneObject>> affectedObjects;
    // When set, the only parts the decal is built on; entries may be null.
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> partials;
    engine::Matrix4x4 matrix;  // world to decal space at the target pose
    engine::Bounds bound;      // centre at the target position; half-extents from size and the picture
    engine::Vector3 targetPosition, targetAngle, targetForward;
    engine::Vector3 buildPosition, buildAngle;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshCollider> meshCollider;

    // The box around the object's position, keeping the picture's proportions within size.x by size.y.
    void UpdateBounds();
    // Sets the pose the next build projects from; the object stays where it is until that build.
    void NextTarget(engine::Vector3 position, engine::Vector3 forward, float angle);

protected:
    void Awake() override;
    void Start() override;

private:
    // UpdateBounds, or without a picture the plain box of size.
    void ResetBounds();
};
