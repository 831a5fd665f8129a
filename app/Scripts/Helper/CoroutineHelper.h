// Starts and stops routines of static code on the persistent routine host.
#pragma once

#include "engine/Routine.h"

class CoroutineHelper {
public:
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    static void StopCoroutine(const engine::RoutineHandle& coroutine);
};
