// A mesh effect that draws the element's mesh four more times beneath it, shifted by
// ±effectDistance on both axes, in effectColor (its alpha times each vertex's own).
#pragma once

#include "engine/UI/VertexHelper.h"

namespace engine {

class Outline : public BaseMeshEffect {
public:
    ENGINE_COMPONENT(Outline)
    void SerializeFields(FieldVisitor& v) override;

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};

    void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
