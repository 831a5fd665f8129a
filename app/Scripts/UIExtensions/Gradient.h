// A mesh effect that tints the element from bottomColor at its lowest vertex to topColor at its
// highest.
#pragma once

#include "engine/UI/VertexHelper.h"

class Gradient : public engine::BaseMeshEffect {
public:
    ENGINE_COMPONENT(Gradient)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::VertexHelper& vh) override;
};
