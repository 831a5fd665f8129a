// The hidden persistent object on which static code runs its routines.
#pragma once

#include "engine/ComponentRegistry.h"

class RoutineHost : public engine::Behaviour {
public:
    ENGINE_COMPONENT(RoutineHost)
    // The host, created on first use and again after its object was destroyed.
    static RoutineHost* Instance();

private:
    static engine::Ref<RoutineHost> instance;
};
