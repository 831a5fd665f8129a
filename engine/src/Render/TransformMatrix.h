// Engine-internal: the matrix from a transform's local space to world space.
#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// The product of the local position, rotation and scale of the transform and its parents.
inline Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    Matrix4x4 m = Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    for (const Transform* p = transform.Parent(); p; p = p->Parent())
        m = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

}  // namespace engine
