// The glow mask of a scene object (a lit lamp, a glowing decal): while enabled, the renderers below
// it glow in `color` through the cameras whose glow effect is on (GlowEffect).
#pragma once

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

class GlowMask : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GlowMask)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Color color{1, 1, 1, 1};

    // Gives the renderers below the object (also ones added since) the mask's colour.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
};
