#include "engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Render/TransformMatrix.h"
#include "engine/Debug.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshSource.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)
ENGINE_REGISTER_COMPONENT(SphereCollider)
ENGINE_REGISTER_COMPONENT(CapsuleCollider)
ENGINE_REGISTER_COMPONENT(MeshCollider)

namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
Vector3 UnitAxis(int i, float sign) {
    return i == 0 ? Vector3{sign, 0, 0} : i == 1 ? Vector3{0, sign, 0} : Vector3{0, 0, sign};
}

// The ray in an object's space. Its direction keeps the length the object's scale gives it, so the
// point at t is the world ray's point at distance t.
struct LocalRay {
    Vector3 origin, direction;
    Vector3 At(float t) const { return origin + direction * t; }
};

// The world-to-local matrix of a collider's object.
Matrix4x4 WorldToLocal(const Collider& collider) { return LocalToWorldMatrix(*collider.GetTransform()).Inverse(); }

// Null when the object's scale is zero along some axis.
std::optional<LocalRay> ToLocal(const Matrix4x4& worldToLocal, const Ray& ray) {
    LocalRay local{worldToLocal.MultiplyPoint3x4(ray.origin), worldToLocal.MultiplyVector(ray.direction)};
    if (local.direction.SqrMagnitude() == 0) return std::nullopt;
    return local;
}

// A normal of the object's space in world space.
Vector3 WorldNormal(const Matrix4x4& worldToLocal, Vector3 local) {
    return worldToLocal.Transpose().MultiplyVector(local).Normalized();
}

// Where the ray's line is inside an axis-aligned box (edges included): t from enter to exit, and
// the outward normal of the face it enters by.
struct Span {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector3 normal;
};
std::optional<Span> Slabs(const LocalRay& ray, Vector3 lo, Vector3 hi) {
    Span span;
    for (int i = 0; i < 3; ++i) {
        float o = Axis(ray.origin, i), d = Axis(ray.direction, i), l = Axis(lo, i), h = Axis(hi, i);
        if (d == 0) {
            if (o < l || o > h) return std::nullopt;
            continue;
        }
        float t1 = (l - o) / d, t2 = (h - o) / d;
        float near = std::min(t1, t2), far = std::max(t1, t2);
        if (near > span.enter) {
            span.enter = near;
            span.normal = UnitAxis(i, d > 0 ? -1.0f : 1.0f);
        }
        span.exit = std::min(span.exit, far);
    }
    if (span.enter > span.exit) return std::nullopt;
    return span;
}

}  // namespace

const std::vector<Collider*>& Collider::Enabled() { return Registry(); }
void Collider::OnEnable() { Registry().push_back(this); }
void Collider::OnDisable() { std::erase(Registry(), this); }

void BoxCollider::SerializeFields(FieldVisitor& v) {
    v("center", center);
    v("size", size);
}

std::optional<RaycastHit> BoxCollider::Cast(const Ray& ray, float maxDistance) {
    Matrix4x4 toLocal = WorldToLocal(*this);
    std::optional<LocalRay> local = ToLocal(toLocal, ray);
    if (!local) return std::nullopt;
    Vector3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    std::optional<Span> span = Slabs(*local, center - half, center + half);
    if (!span || span->enter < 0 || span->enter > maxDistance) return std::nullopt;
    return RaycastHit{ray.GetPoint(span->enter), WorldNormal(toLocal, span->normal), span->enter, this, {}};
}

void SphereCollider::SerializeFields(FieldVisitor& v) {
    v("center", center);
    v("radius", radius);
}

std::optional<RaycastHit> SphereCollider::Cast(const Ray& ray, float maxDistance) {
    Vector3 scale = GetTransform()->LossyScale();
    float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (!(r > 0)) return std::nullopt;
    Vector3 c = LocalToWorldMatrix(*GetTransform()).MultiplyPoint3x4(center);
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction), disc = b * b - (oc.SqrMagnitude() - r * r);
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);  // negative when the ray starts inside
    if (t < 0 || t > maxDistance) return std::nullopt;
    Vector3 point = ray.GetPoint(t);
    return RaycastHit{point, (point - c).Normalized(), t, this, {}};
}

void CapsuleCollider::SerializeFields(FieldVisitor& v) {
    v("center", center);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
}

// The capsule is a finite cylinder and two end spheres: the ray enters it where it first enters
// one of them.
std::optional<RaycastHit> CapsuleCollider::Cast(const Ray& ray, float maxDistance) {
    Vector3 scale = GetTransform()->LossyScale();
    const float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (!(r > 0)) return std::nullopt;
    const Matrix4x4 toWorld = LocalToWorldMatrix(*GetTransform());
    const Vector3 axis = UnitAxis(std::clamp(direction, 0, 2), std::max(0.0f, height * 0.5f - radius));
    const Vector3 a = toWorld.MultiplyPoint3x4(center - axis), b = toWorld.MultiplyPoint3x4(center + axis);
    const Vector3 ba = b - a, oa = ray.origin - a, d = ray.direction;
    const float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, d), baoa = Vector3::Dot(ba, oa);
    auto alongAxis = [&](Vector3 p) { return baba > 0 ? std::clamp(Vector3::Dot(p - a, ba) / baba, 0.0f, 1.0f) : 0; };
    // A ray that starts inside does not hit.
    if ((ray.origin - (a + ba * alongAxis(ray.origin))).SqrMagnitude() <= r * r) return std::nullopt;
    float entry = std::numeric_limits<float>::infinity();
    // The side: |(o + t d - a) x ba| = r |ba|, with the axis coordinate between the ends.
    const float k2 = baba - bard * bard, k1 = baba * Vector3::Dot(oa, d) - baoa * bard;
    const float k0 = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
    if (const float disc = k1 * k1 - k2 * k0; baba > 0 && k2 > 1e-9f && disc >= 0) {
        const float t = (-k1 - std::sqrt(disc)) / k2;
        if (const float y = baoa + t * bard; t >= 0 && y > 0 && y < baba) entry = t;
    }
    for (Vector3 end : {a, b}) {
        const Vector3 oc = ray.origin - end;
        const float bc = Vector3::Dot(oc, d), disc = bc * bc - (oc.SqrMagnitude() - r * r);
        if (disc < 0) continue;
        if (const float t = -bc - std::sqrt(disc); t >= 0) entry = std::min(entry, t);
    }
    if (!std::isfinite(entry) || entry > maxDistance) return std::nullopt;
    const Vector3 point = ray.GetPoint(entry);
    return RaycastHit{point, (point - (a + ba * alongAxis(point))).Normalized(), entry, this, {}};
}

void MeshCollider::Awake() { TakeSourceMesh(); }

void MeshCollider::TakeSourceMesh() {
    if (mesh_) return;
    if (auto* source = Get<MeshSource>(); source && source->sharedMesh) SetSharedMesh(source->sharedMesh);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    vertices_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    if (!mesh_) return;
    vertices_ = mesh_->Vertices();
    if (mesh_->Uv().size() == vertices_.size()) uv_ = mesh_->Uv();
    for (int sub = 0; sub < mesh_->SubMeshCount(); ++sub) {
        const std::vector<uint32_t>& triangles = mesh_->GetTriangles(sub);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            if (std::max({triangles[i], triangles[i + 1], triangles[i + 2]}) < vertices_.size())
                triangles_.insert(triangles_.end(), triangles.begin() + static_cast<std::ptrdiff_t>(i),
                                  triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    if (triangles_.empty()) {
        if (!mesh_->IsReadable())
            Debug::LogWarning("MeshCollider on \"" + Name() + "\": the mesh \"" + mesh_->name +
                              "\" has given up its geometry; make it readable before it is first drawn");
        return;
    }
    bounds_ = Bounds(vertices_[triangles_[0]], Vector3::Zero());
    for (uint32_t index : triangles_) bounds_.Encapsulate(vertices_[index]);
    // A little slack, so that rounding in the box test never drops a hit on a triangle's edge.
    bounds_.extents += Vector3::One() * (1e-5f * (1 + bounds_.extents.Magnitude()));
}

std::optional<RaycastHit> MeshCollider::Cast(const Ray& ray, float maxDistance) {
    TakeSourceMesh();
    if (triangles_.empty()) return std::nullopt;
    Matrix4x4 toLocal = WorldToLocal(*this);
    std::optional<LocalRay> local = ToLocal(toLocal, ray);
    if (!local) return std::nullopt;
    std::optional<Span> span = Slabs(*local, bounds_.Min(), bounds_.Max());
    if (!span || span->exit < 0 || span->enter > maxDistance) return std::nullopt;

    // The nearest front face (the side its clockwise winding faces), by Moller-Trumbore.
    std::optional<RaycastHit> best;
    size_t bestTriangle = 0;
    float bestU = 0, bestV = 0;
    Vector3 bestNormal;
    const Vector3 d = local->direction;
    for (size_t i = 0; i < triangles_.size(); i += 3) {
        Vector3 a = vertices_[triangles_[i]];
        Vector3 e1 = vertices_[triangles_[i + 1]] - a, e2 = vertices_[triangles_[i + 2]] - a;
        Vector3 faceNormal = Vector3::Cross(e1, e2);
        if (Vector3::Dot(d, faceNormal) >= 0) continue;  // back face or edge-on
        Vector3 p = Vector3::Cross(d, e2);
        float inverse = 1.0f / Vector3::Dot(e1, p);
        Vector3 s = local->origin - a;
        float u = Vector3::Dot(s, p) * inverse;
        if (u < 0 || u > 1) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(d, q) * inverse;
        if (v < 0 || u + v > 1) continue;
        float t = Vector3::Dot(e2, q) * inverse;
        if (t < 0 || t > (best ? best->distance : maxDistance) || (best && t == best->distance)) continue;
        best = RaycastHit{ray.GetPoint(t), {}, t, this, {}};
        bestTriangle = i;
        bestU = u;
        bestV = v;
        bestNormal = faceNormal;
    }
    if (!best) return std::nullopt;
    best->normal = WorldNormal(toLocal, bestNormal);
    if (!uv_.empty())
        best->textureCoord = uv_[triangles_[bestTriangle]] * (1 - bestU - bestV) +
                             uv_[triangles_[bestTriangle + 1]] * bestU + uv_[triangles_[bestTriangle + 2]] * bestV;
    return best;
}

}  // namespace engine
