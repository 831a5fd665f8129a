// Tyre lettering: the text and logo layers on the tyre sidewalls.
#pragma once

#include "engine/Routine.h"

class TireWordHelper {
public:
    TireWordHelper() = delete;

    static void Prepare();
    static engine::Routine Init();
    static void Clear();
};
