// A named node of the scene: active flag, layer, tag and components, the first always its Transform.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class SceneObject final : public Object {
public:
    // A new active object on layer 0; a root of the scene unless a parent is given.
    // A RectTransform is used in place of the Transform when rectTransform is set.
    static SceneObject* Create(std::string name, Transform* parent = nullptr, bool rectTransform = false);
    ~SceneObject() override;

    // The object at an absolute path ("/Vantor/Main Camera") or, without a leading "/", the first
    // active object of that name; only active objects are found, as a scene look-up would.
    static SceneObject* Find(std::string_view path);
    // The scene's root objects in creation order, inactive ones included.
    static std::vector<SceneObject*> Roots();

    Transform* GetTransform() const { return transform_; }

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- layer, tag, persistence
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Survives the unloading of the scene it was created in.
    void KeepAcrossScenes() { persistent_ = true; }
    bool KeepsAcrossScenes() const { return persistent_; }

    // --- components
    template <class T, class... Args>
    T* Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component by its registered type name; null for an unknown name.
    Component* Add(std::string_view typeName);

    // First component of type T or derived from it.
    template <class T>
    T* Get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Components of T or derived types in this object and its descendants, depth first in tree order.
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skipped) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, inactive);
        return out;
    }
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skipped) const {
        auto all = GetAllInChildren<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetInParent() const {
        for (const Transform* t = transform_; t; t = t->Parent())
            if (auto* c = t->GetSceneObject()->Get<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

protected:
    void DisposeNow() override;

private:
    friend class Component;
    friend class Transform;
    friend class World;
    SceneObject() = default;
    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, Inactive inactive) const {
        if (inactive == Inactive::Skipped && !ActiveInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : transform_->children_) child->CollectInChildren<T>(out, inactive);
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool tearingDown_ = false;  // its destruction has begun
};

// --- Component forwards
template <class T>
T* Component::Get() const {
    return sceneObject_->Get<T>();
}
template <class T>
T* Component::GetInChildren(Inactive inactive) const {
    return sceneObject_->GetInChildren<T>(inactive);
}
template <class T>
std::vector<T*> Component::GetAllInChildren(Inactive inactive) const {
    return sceneObject_->GetAllInChildren<T>(inactive);
}
template <class T>
T* Component::GetInParent() const {
    return sceneObject_->GetInParent<T>();
}

template <class T>
T* Transform::Find(std::string_view path, Lookup lookup) const {
    T* found = nullptr;
    if (Transform* node = Find(path)) {
        if constexpr (std::is_same_v<T, SceneObject>)
            found = node->GetSceneObject();
        else
            found = node->GetSceneObject()->Get<T>();
    }
    if (!found && lookup == Lookup::Required) LogMissing(path, typeid(T));
    return found;
}

// Layers by name: "Default" 0, "UI" 5 and the project's named layers.
struct Layers {
    static int ByName(std::string_view name);
    static std::string NameOf(int layer);
    static int Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
