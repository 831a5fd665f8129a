// The glow screen effect of a camera: while enabled, the glow masks of lit lamps and glowing decals
// (GlowMask) bloom in that camera's picture.
#pragma once

#include "engine/ComponentRegistry.h"

class GlowEffect : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GlowEffect)

protected:
    void OnEnable() override;
    void OnDisable() override;
};
