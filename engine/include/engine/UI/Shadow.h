// A mesh effect that draws the element's mesh once more beneath it, shifted by effectDistance, in
// effectColor (its alpha times each vertex's own).
#pragma once

#include <span>

#include "engine/UI/UIMeshBuilder.h"

namespace engine {

class Shadow : public UIMeshEffect {
public:
    ENGINE_COMPONENT(Shadow)
    void SerializeFields(FieldVisitor& v) override;

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};

    void ModifyMesh(UIMeshBuilder& vh) override;

protected:
    // Puts one copy of the mesh per offset beneath it, in effectColor.
    void AddCopiesBeneath(UIMeshBuilder& vh, std::span<const Vector2> offsets) const;
};

}  // namespace engine
