// Process-wide pools of lists, one per element type; lists come back empty and keep their capacity.
#pragma once

#include <vector>

#include "Utility/ObjectPool.h"

template <class T>
class ListPool {
public:
    ListPool() = delete;

    static std::vector<T>* Get() { return Pool().Get(); }
    // A caller releases exactly the lists it got, once each, and does not touch them afterwards.
    static void Release(std::vector<T>* toRelease) { Pool().Release(toRelease); }

private:
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> s_ListPool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return s_ListPool;
    }
};
