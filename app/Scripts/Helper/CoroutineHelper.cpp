/*
 * Passes both calls straight to the RoutineHost instance, so static code can run routines without
 * an object of its own.
 */
#include "Helper/CoroutineHelper.h"

#include "Common/RoutineHost.h"

engine::RoutineHandle CoroutineHelper::StartCoroutine(engine::Routine routine) {
    return RoutineHost::Instance()->StartCoroutine(std::move(routine));
}

void CoroutineHelper::StopCoroutine(const engine::RoutineHandle& coroutine) {
    RoutineHost::Instance()->StopCoroutine(coroutine);
}
