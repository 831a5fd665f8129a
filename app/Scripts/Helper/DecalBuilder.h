// Builds decal meshes: cuts the triangles of the car parts that fall inside a decal's box, gives them
// texture coordinates from their place in the box, lifts them off the surface and writes them into
// the decal's mesh. Builds are queued and run one at a time by a routine on the persistent host.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Helper/Decal.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
class Texture2D;
}  // namespace engine

// A plane in decal space; a point is inside when normal · point + distance ≤ 0.
struct DecalPlane {
    engine::Vector3 normal;
    float distance = 0;

    bool Inside(engine::Vector3 point) const { return engine::Vector3::Dot(normal, point) + distance <= 0; }
};

// A convex polygon in decal space: a triangle clipped by the six box planes has at most 9 corners.
struct DecalPolygon {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;

    // The part of the polygon inside the plane; new edge corners carry the polygon's face normal.
    static DecalPolygon ClipPolygon(const DecalPolygon& polygon, const DecalPlane& plane);
    // Where the ray from a towards b meets the plane; a when the ray runs along it.
    static engine::Vector3 LineCast(const DecalPlane& plane, engine::Vector3 a, engine::Vector3 b);
};

class DecalBuilder {
public:
    DecalBuilder() = delete;

    // The mesh under construction.
    static std::vector<engine::Vector3> bufVertices, bufNormals;
    static std::vector<engine::Vector2> bufTexCoords;
    static std::vector<uint32_t> bufIndices;
    // Candidate parts: mesh renderers on the layer "Painter" under the car, without a Decal.
    static std::vector<engine::Ref<engine::MeshRenderer>> allValidObjects;
    static std::vector<engine::Ref<Decal>> waitingDecals;
    static bool building;

    // A new decal object named after the texture, drawing with the material (which takes the texture).
    static Decal* CreateDecal(std::shared_ptr<engine::Texture2D> texture, std::shared_ptr<engine::Material> material);
    static void UpdateValidObjects();
    // Axis-aligned boxes that overlap or touch.
    static bool Overlaps(const engine::Bounds& a, const engine::Bounds& b);
    // The candidates whose world bounds overlap the box (both axis-aligned; touching counts).
    static std::vector<engine::Ref<engine::SceneObject>> GetAffectedObjects(const engine::Bounds& box);
    // Queues a build of the decal. Without waiting and with no build running, it is done on return;
    // with waiting, the build spends a frame per part.
    static void BuildDecal(Decal* decal, bool waiting);

    // Cuts one part into the buffers: transform is part space to decal space, extents the box's
    // half-extents. A part without a readable mesh adds nothing and is reported.
    static void BuildDecalForObject(const engine::Matrix4x4& transform, engine::Vector3 extents,
                                    engine::SceneObject* part);
    // Moves every buffered vertex by distance along its buffered normal.
    static void Push(float distance);
    // Writes the buffers into the mesh and empties them.
    static void UpdateMesh(engine::Mesh& mesh);

private:
    static engine::Routine IBuildDecal(engine::Ref<Decal> decal, bool waiting);
    // Starts the routine for the first live decal of the queue.
    static void StartNext(bool waiting);
    static void CreatePolygons(const engine::Mesh& mesh, const engine::Matrix4x4& transform, engine::Vector3 extents);
    static void AddPolygon(const DecalPolygon& polygon);
    static uint32_t AddVertex(engine::Vector3 position, engine::Vector3 normal);
    static void GenerateTexCoords(size_t start, engine::Vector3 extents);
    static void ClearBuffers();

    static DecalPlane right, left, top, bottom, front, back;
    static std::vector<int> indice;  // part vertex → buffer index, -1 when not added yet
    static const bool resetRegistered;
};
