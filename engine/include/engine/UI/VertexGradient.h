// A mesh effect that tints each vertex by the colour between bottomColor and topColor at its height
// in the element's rectangle (clamped to it), times the vertex's own colour.
#pragma once

#include "engine/UI/UIMeshBuilder.h"

namespace engine {

class VertexGradient : public UIMeshEffect {
public:
    ENGINE_COMPONENT(VertexGradient)
    void SerializeFields(FieldVisitor& v) override;

    Color topColor = Color::White();
    Color bottomColor = Color::White();

    void ModifyMesh(UIMeshBuilder& vh) override;
};

}  // namespace engine
