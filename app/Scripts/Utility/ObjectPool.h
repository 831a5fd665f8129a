// Objects handed out and taken back for reuse. The pool owns every object it made; an object
// belongs to its caller between Get and Release. Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Debug.h"

template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently released object, or a new one.
    T* Get() {
        T* element;
        if (m_Stack.empty()) {
            m_Created.push_back(std::make_unique<T>());
            element = m_Created.back().get();
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    // Only objects this pool made are taken, and one already in the pool is not taken a second time:
    // that would hand it to two callers.
    void Release(T* element) {
        if (!Made(element)) {
            engine::Debug::LogError("Internal error. Trying to release an object that this pool did not make.");
            return;
        }
        if (std::find(m_Stack.begin(), m_Stack.end(), element) != m_Stack.end()) {
            engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

    // Objects the pool has made, out with callers, and waiting in the pool.
    int countAll() const { return static_cast<int>(m_Created.size()); }
    int countActive() const { return countAll() - countInactive(); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }

private:
    bool Made(const T* element) const {
        return element && std::any_of(m_Created.begin(), m_Created.end(),
                                      [element](const auto& made) { return made.get() == element; });
    }

    std::vector<T*> m_Stack;  // released objects, newest last
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    std::vector<std::unique_ptr<T>> m_Created;
};
