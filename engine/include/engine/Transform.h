// Position, rotation, scale and the ordered hierarchy of scene objects.
#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// What a change of parent keeps: the world pose (the local values change to match) or the local values.
enum class KeepPose { World, Local };

// Whether a typed look-up by path expects its object: a required one that is missing is a fault of
// the tree (a renamed node); an optional one may be absent (a part a model leaves out).
enum class Lookup { Required, Optional };

class Transform : public Component {
public:
    Transform();
    ~Transform() override;
    std::string_view TypeName() const override { return "Transform"; }

    // --- hierarchy
    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent, KeepPose keep = KeepPose::World);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The descendant at a relative path of names joined by "/" ("a/b"); null when there is none.
    Transform* Find(std::string_view path) const;
    // The T at a relative path: the object itself (SceneObject), its transform or a component of it.
    // Null when the path or the component is missing; a required one is then logged as an error with
    // this object's place in the scene, the path and T. Defined in SceneObject.h.
    template <class T>
    T* Find(std::string_view path, Lookup lookup = Lookup::Required) const;
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;

    // --- placement
    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;

    // From this transform's space to the world (position, rotation and scale of it and its parents),
    // and back.
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

private:
    friend class SceneObject;
    friend class World;
    void LogMissing(std::string_view path, const std::type_info& type) const;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;  // owned, in sibling order
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
