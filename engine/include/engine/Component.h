// Components live on scene objects; behaviours are components with lifecycle calls and routines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;
class RoutineHandle;
class FieldVisitor;

// Whether a search of an object's subtree looks into inactive objects too.
enum class Inactive { Skipped, Included };

class Component : public Object {
public:
    SceneObject* GetSceneObject() const { return sceneObject_; }
    Transform* GetTransform() const;

    // A component's name is its scene object's name.
    const std::string& Name() const;
    void SetName(std::string name) override;

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skipped) const;
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skipped) const;
    template <class T>
    T* GetInParent() const;

    // The name the component registry knows this type by; empty for unregistered types.
    virtual std::string_view TypeName() const { return {}; }
    // Reads or writes the fields that templates carry; derived types call their base first.
    virtual void SerializeFields(FieldVisitor& /*visitor*/) {}

protected:
    void DisposeNow() override;

private:
    friend class SceneObject;
    SceneObject* sceneObject_ = nullptr;
};

// A component with lifecycle calls (awake, enable/disable, start, update, late update, destroy,
// pause and quit) and routines that run on it.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy (after its awake).
    bool IsActiveAndEnabled() const { return enabledState_; }

    // --- routines: the first step runs inside StartCoroutine; the rest once per frame.
    // A routine stops when this behaviour is destroyed or its object leaves the active hierarchy.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& coroutine);
    void StopAllCoroutines();

protected:
    // --- lifecycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Component;
    friend class World;
    bool enabled_ = true;        // the behaviour's own switch
    bool awoken_ = false;        // Awake has run
    bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;       // Start has run
    bool tornDown_ = false;      // its destruction has begun
    size_t registryIndex_ = 0;
};

}  // namespace engine
