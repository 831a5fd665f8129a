// Clips the graphics on its object and below it to its rectangle, in drawing and in raycasts; masks
// inside masks clip to the intersection of their rectangles. Drawing clips to the rectangle's
// screen-aligned bounds. It has no fields of its own to serialise.
#pragma once

#include "engine/ComponentRegistry.h"

namespace engine {

class RectMask : public Behaviour {
public:
    ENGINE_COMPONENT(RectMask)
};

}  // namespace engine
