#include "engine/Render/Mesh.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++updateCount_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++updateCount_;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++updateCount_;
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
    ++updateCount_;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<size_t>(subMesh)] : none;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    RecalculateBounds();
    ++updateCount_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    bounds_ = Bounds(vertices_.front(), Vector3::zero());
    for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() { SetNormals(SmoothNormals()); }

std::vector<Vector3> Mesh::SmoothNormals() const {
    std::vector<Vector3> normals(vertices_.size());
    for (const auto& triangles : subMeshes_)
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // Front faces wind clockwise seen from the front (left-handed space).
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    for (Vector3& n : normals) n = n.Normalized();
    return normals;
}

void Mesh::ReleaseGeometry() {
    if (readable_) return;
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector2>().swap(uv_);
    for (auto& triangles : subMeshes_) std::vector<uint32_t>().swap(triangles);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    ++updateCount_;
}

}  // namespace engine
