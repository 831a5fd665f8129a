#include "engine/Render/Mesh.h"

#include <cmath>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ++updateCount_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++updateCount_;
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    tangents_ = std::move(tangents);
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
    return subMesh >= 0 && subMesh < SubMeshCount() ? subMeshes_[static_cast<size_t>(subMesh)] : none;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= SubMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    RecalculateBounds();
    ++updateCount_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    bounds_ = Bounds(vertices_.front(), Vector3::Zero());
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

void Mesh::RecalculateTangents() { SetTangents(ComputedTangents()); }

std::vector<Vector4> Mesh::ComputedTangents() const {
    const size_t count = vertices_.size();
    std::vector<Vector3> uDirection(count), vDirection(count);
    if (uv_.size() == count)
        for (const auto& triangles : subMeshes_)
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
                if (a >= count || b >= count || c >= count) continue;
                Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
                Vector2 t1 = uv_[b] - uv_[a], t2 = uv_[c] - uv_[a];
                float area = t1.x * t2.y - t2.x * t1.y;
                if (area == 0) continue;
                // Weighted by the triangle's size over its uv size: e1 = t1.x U + t1.y V, e2 likewise.
                float r = 1 / area;
                Vector3 u = (e1 * t2.y - e2 * t1.y) * r, v = (e2 * t1.x - e1 * t2.x) * r;
                for (uint32_t k : {a, b, c}) uDirection[k] += u, vDirection[k] += v;
            }
    const std::vector<Vector3> smooth = normals_.size() == count ? std::vector<Vector3>() : SmoothNormals();
    const std::vector<Vector3>& normals = normals_.size() == count ? normals_ : smooth;
    std::vector<Vector4> tangents(count);
    for (size_t i = 0; i < count; ++i) {
        Vector3 n = normals[i];
        Vector3 t = uDirection[i] - n * Vector3::Dot(n, uDirection[i]);
        float length = t.Magnitude();
        if (length > 1e-4f * uDirection[i].Magnitude() && length > 0) {
            t = t / length;
        } else {
            // Any direction across the normal.
            t = Vector3::Cross(n, std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
            if (t == Vector3::Zero()) t = Vector3::Right();
        }
        float w = Vector3::Dot(Vector3::Cross(n, t), vDirection[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
    return tangents;
}

void Mesh::ReleaseGeometry() {
    if (readable_) return;
    std::vector<Vector3>().swap(vertices_);
    std::vector<Vector3>().swap(normals_);
    std::vector<Vector4>().swap(tangents_);
    std::vector<Vector2>().swap(uv_);
    for (auto& triangles : subMeshes_) std::vector<uint32_t>().swap(triangles);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    ++updateCount_;
}

}  // namespace engine
