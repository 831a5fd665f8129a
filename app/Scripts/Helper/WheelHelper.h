// Loads the plan's wheel parts from their bundles; the one facade through which screens change wheels.
#pragma once

#include "engine/Routine.h"

class WheelHelper {
public:
    WheelHelper() = delete;

    static void Prepare();
    static engine::Routine Init();
    static void Clear();
    // Drops the wheel model of the unloaded car.
    static void UnLoad();
};
