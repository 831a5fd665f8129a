// Triangle geometry: per-vertex positions, normals, tangents and texture coordinates, and index lists, one
// per sub-mesh (a renderer draws sub-mesh i with its material i). Meshes are shared assets: hold
// them by shared_ptr. Every change counts as new data for rendering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    // Empty, or one per vertex; rendering shades a mesh without them with SmoothNormals().
    const std::vector<Vector3>& Normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    // Empty, or one per vertex: xyz the direction in which u grows, w (±1) the handedness, so that
    // Cross(normal, xyz) × w is the direction in which v grows. Rendering uses ComputedTangents()
    // for a mesh without them.
    const std::vector<Vector4>& Tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Vector2>& Uv() const { return uv_; }
    void SetUVs(std::vector<Vector2> uv);

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Keeps the first sub-meshes; added ones are empty.
    void SetSubMeshCount(int count);
    // Three vertex indices per triangle; empty for a sub-mesh that does not exist.
    const std::vector<uint32_t>& GetTriangles(int subMesh) const;
    // Sets a sub-mesh's triangles (adding sub-meshes up to it) and recalculates the bounds.
    void SetTriangles(std::vector<uint32_t> triangles, int subMesh = 0);

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    // The box around every vertex.
    void RecalculateBounds();
    // Smooth normals: the area-weighted face normals around each vertex.
    void RecalculateNormals();
    std::vector<Vector3> SmoothNormals() const;
    // Tangents from the uv: the uv-weighted directions of u and v over the triangles around each
    // vertex, the u direction made perpendicular to the vertex normal (Normals() or SmoothNormals()),
    // the handedness from the v direction. A vertex whose triangles give no direction (no uv, or
    // uv without area) gets some unit vector perpendicular to its normal, handedness 1.
    void RecalculateTangents();
    std::vector<Vector4> ComputedTangents() const;
    // Removes all geometry.
    void Clear();

    // Grows at every change: rendering uploads the geometry when it changed.
    uint64_t UpdateCount() const { return updateCount_; }

    // A readable mesh keeps its geometry in memory. One that is not gives it up once rendering has
    // uploaded it: its vertices, normals, tangents, uv and triangles then read empty, its bounds and sub-mesh
    // count stay, and it draws as uploaded. Meshes read from asset bundles are not readable (make
    // one readable before it is first drawn to keep its geometry).
    bool IsReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }
    // Gives up the geometry (memory included) of a mesh that is not readable; no change to draw.
    void ReleaseGeometry();

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    uint64_t updateCount_ = 0;
    bool readable_ = true;
};

}  // namespace engine
