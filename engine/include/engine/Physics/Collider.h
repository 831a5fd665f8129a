// Shapes that rays hit: a box, a sphere, or the triangles of a mesh. Only enabled colliders on
// objects active in the hierarchy are hit (see Physics).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace engine {

class Collider;
class Mesh;

// Where a ray met a collider, in world space.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;      // unit; the outside of the surface that was hit
    float distance = 0;  // from the ray's origin
    Collider* collider = nullptr;
    Vector2 textureCoord;  // the mesh's uv at the point (mesh colliders); zero for the other shapes
};

class Collider : public Behaviour {
public:
    // The ray's first entry into the shape within maxDistance. A ray that starts inside a box or a
    // sphere does not hit it; a mesh is hit on the front of its triangles only.
    virtual std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance) = 0;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A box around `center` in the object's space, turning and scaling with the object.
class BoxCollider final : public Collider {
public:
    ENGINE_COMPONENT(BoxCollider)
    void SerializeFields(FieldVisitor& v) override;
    std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance) override;

    Vector3 center;
    Vector3 size = Vector3::One();
};

// A sphere around `center` in the object's space; the radius scales with the largest of the
// object's scale factors, so the shape stays a sphere.
class SphereCollider final : public Collider {
public:
    ENGINE_COMPONENT(SphereCollider)
    void SerializeFields(FieldVisitor& v) override;
    std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance) override;

    Vector3 center;
    float radius = 0.5f;
};

// A capsule around `center` in the object's space: a cylinder of `radius` along one axis (0 x, 1 y,
// 2 z) with half-sphere ends, `height` long from end to end. Like the sphere it scales with the
// largest of the object's scale factors.
class CapsuleCollider final : public Collider {
public:
    ENGINE_COMPONENT(CapsuleCollider)
    void SerializeFields(FieldVisitor& v) override;
    std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance) override;

    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

// The triangles of a mesh (every sub-mesh). The collider copies the positions, uv and triangles it
// needs when it is given the mesh, so a mesh that later gives up its geometry after upload (one that
// is not readable) keeps working as a collider. Without a mesh of its own it takes the shared mesh of
// the object's MeshSource, when it awakes or else at its first cast.
class MeshCollider final : public Collider {
public:
    ENGINE_COMPONENT(MeshCollider)
    std::optional<RaycastHit> Cast(const Ray& ray, float maxDistance) override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    // Builds the collider from the mesh's geometry now; null empties it.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    // The geometry it holds, in the object's space: positions, uv (empty or one per position) and
    // triangles.
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector2>& Uv() const { return uv_; }
    const std::vector<uint32_t>& Triangles() const { return triangles_; }

protected:
    void Awake() override;

private:
    // Takes the MeshSource's mesh when the collider has none yet.
    void TakeSourceMesh();

    std::shared_ptr<Mesh> mesh_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;  // empty, or one per vertex
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
};

}  // namespace engine
