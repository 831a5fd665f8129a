// Base of every engine object, and Ref<T>: the one handle type for objects the engine owns.
//
// The engine owns scene objects and components; everyone else holds a Ref. A Ref reads as null
// once its object has been destroyed, so code can test `if (ref)` after a Destroy has taken effect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and all its handles; the object clears it when it dies.
struct Liveness {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // --- identity
    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int64_t GetInstanceID() const { return instanceId_; }

    // --- destruction
    // Destroys the object at the end of the current frame (a scene object with its children and
    // components). Calling it again before then does nothing.
    static void Destroy(Object* object);
    // Destroys the object now.
    static void DestroyNow(Object* object);
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<detail::Liveness>& Liveness() const { return liveness_; }

protected:
    // Called by Destroy/DestroyNow; scene objects and components tear themselves down.
    virtual void DisposeNow() = 0;

private:
    friend class World;
    std::string name_;
    int64_t instanceId_;
    bool destroyPending_ = false;
    std::shared_ptr<detail::Liveness> liveness_;
};

// A non-owning handle that reads as null after its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : liveness_(object ? object->Liveness() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return liveness_ && liveness_->object ? static_cast<T*>(liveness_->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    // The same object seen as a derived (or other) type; null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    std::shared_ptr<detail::Liveness> liveness_;
};

template <class T>
Ref(T*) -> Ref<T>;

// Templates on both sides, so that comparing with a raw pointer takes the pointer comparison.
template <class A, class B>
bool operator==(const Ref<A>& a, const Ref<B>& b) {
    return a.Get() == b.Get();
}
template <class A>
bool operator==(const Ref<A>& a, std::nullptr_t) {
    return a.Get() == nullptr;
}

}  // namespace engine
