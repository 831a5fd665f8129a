// A serialisable x, y, z triple: decal positions, directions and sizes in plan records.
#pragma once

#include "engine/Math.h"

struct IVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr IVector3() = default;
    constexpr IVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr IVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator engine::Vector3() const { return {x, y, z}; }
    constexpr bool operator==(const IVector3&) const = default;

    template <class M>
    void Map(M& m) {
        m("x", x);
        m("y", y);
        m("z", z);
    }
};
