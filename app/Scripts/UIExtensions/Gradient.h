// A mesh effect that tints the element from bottomColor at its lowest vertex to topColor at its
// highest.
#pragma once

#include "engine/UI/UIMeshBuilder.h"

class Gradient : public engine::UIMeshEffect {
public:
    ENGINE_COMPONENT(Gradient)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Rgba8 topColor{255, 255, 255, 255};
    engine::Rgba8 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::UIMeshBuilder& vh) override;
};
