// The glow screen effect of a camera: while enabled, the glow masks of lit lamps and glowing decals
// show through that camera. The renderer does not draw glow yet; the switch is the camera's state.
#pragma once

#include "engine/ComponentRegistry.h"

class GlowEffect : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GlowEffect)
};
