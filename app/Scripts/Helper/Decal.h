// A decal projected onto the car body; DecalHelper keeps two per decal record (the decal and its
// symmetric twin). Its transform is the projector: position, forward direction, angle about the axis.
#pragma once

#include "engine/ComponentRegistry.h"

class Decal : public engine::Behaviour {
public:
    ENGINE_COMPONENT(Decal)
};
