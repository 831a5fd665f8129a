// The brake service: loads the plan's discs and calipers and forwards to the wheel model.
#pragma once

#include "engine/Routine.h"

class BrakeHelper {
public:
    BrakeHelper() = delete;

    static void Prepare();
    static engine::Routine Init();
    static void Clear();
};
