/*
 * Converts between rotation forms and keeps the scene hierarchy: its order, ownership and poses.
 * Each object is owned by a unique_ptr in its parent's child list or in the world's root list, so
 * reordering and reparenting move that pointer. World position, rotation and scale are not cached;
 * each call works them out up the chain of parents, and the world setters convert back into the
 * parent's space.
 */
#include "engine/Transform.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/HandlerCall.h"
#include "engine/SceneObject.h"
#include "Render/TransformMatrix.h"
#include "World.h"

namespace engine {

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation order z, x, y.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can carry the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    // Near 90 degrees up or down, turns about y and z share one axis and only their combination is
    // defined, so z becomes 0 and y takes the whole turn.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    // Negative angles move up a full turn: -90 becomes 270.
    auto wrap = [](float rad) {
        float deg = rad * Math::Rad2Deg;
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    // An up that is zero or parallel to forward gives no cross product, so the right axis comes
    // from world right with its part along forward removed, or from world up when forward itself
    // lies along right. Forward and up both (0, 1, 0) give r = (1, 0, 0) and u = (0, 0, -1).
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right() - f * Vector3::Dot(Vector3::Right(), f);
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Up() - f * Vector3::Dot(Vector3::Up(), f);
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f of the rotation matrix to a quaternion.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch first finds a quaternion component that is well away from zero, because the
    // other three are divided by it. For the identity the trace is 3, so s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Transform::Transform() = default;
Transform::~Transform() = default;

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)]->GetTransform();
}

// A transform found in neither list gets -1, which SetSiblingIndex takes as a reason to do
// nothing.
int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : World::Get().Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i]->GetTransform() == this) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : World::Get().Roots();
    int current = GetSiblingIndex();
    if (current < 0) return;
    // The object is taken out before it is put back, so index is its final place: moving A to 1 in
    // A, B, C gives B, A, C. The clamp also lets SetAsLastSibling pass a huge number.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<SceneObject> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* parent, KeepPose keep) {
    // Moving under itself or a descendant is refused, since the cycle would make every walk up the
    // parents endless. Setting the current parent again only moves the object to the end of its
    // siblings.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        if (parent == parent_) SetAsLastSibling();
        return;
    }
    // These depend on the current parents, so they must be read before parent_ changes.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    bool wasActive = GetSceneObject()->ActiveInHierarchy();

    auto& from = parent_ ? parent_->children_ : World::Get().Roots();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& g) { return g->GetTransform() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : World::Get().Roots()).push_back(std::move(self));

    if (keep == KeepPose::World) {
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // World scale 2 under a parent of scale 4 becomes local 0.5. On an axis where the parent's
        // scale is 0 no local value can restore the world scale, so the world value is kept as it
        // is.
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
        SetPosition(worldPosition);
    }
    bool isActive = GetSceneObject()->ActiveInHierarchy();
    // Runs only if the move changed the effective active state, and after the pose is set, so that
    // activation sees the object in its new place.
    if (wasActive != isActive && !World::Get().Constructing()) {
        if (isActive)
            World::Get().ActivateHierarchy(GetSceneObject());
        else
            World::Get().DeactivateHierarchy(GetSceneObject());
    }
}

// Walks one name per level and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_)
            if (child->Name() == name) {
                next = child->GetTransform();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::LogMissing(std::string_view path, const std::type_info& type) const {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; when it
    // fails the raw type name is printed.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    std::string message = "No " + std::string(status == 0 ? demangled.get() : type.name()) + " at \"" +
                          std::string(path) + "\" under " + ScenePath(GetSceneObject()) + ": ";
    if (Find(path)) {
        message += "the object has none";
    } else {
        // The first name along the path that is not there.
        size_t start = 0;
        // Lengthens the path while it still resolves, leaving start at the first name that does
        // not. For "a/b/c" with only "a" present, start moves to 2, Find("a/b") fails and "b" is
        // reported.
        for (size_t slash = path.find('/'); slash != std::string_view::npos && Find(path.substr(0, slash));
             slash = path.find('/', slash + 1))
            start = slash + 1;
        message += "\"" + std::string(path.substr(start, path.find('/', start) - start)) + "\" is missing";
    }
    Debug::LogError(message);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

// World rotation is the parent's times the local one, so the parent's inverse is applied from the
// left to get the local rotation back.
void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

// Multiplies the scales axis by axis and ignores rotations in between, so under a rotated child of
// an unevenly scaled parent it is only an approximation.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const { return engine::LocalToWorldMatrix(*this); }

// Scales, rotates, then translates into the parent's space, and lets the parent do the same up to
// the root.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = LocalPosition() + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis scaled to 0 has lost its
// coordinate and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 v = localRotation_.Inverse() * (inParent - LocalPosition());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(LocalPosition()) : LocalPosition(); }

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

}  // namespace engine
