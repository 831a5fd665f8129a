#include "Helper/CoroutineHelper.h"

#include "Common/RoutineHost.h"

engine::Coroutine CoroutineHelper::StartCoroutine(engine::Routine routine) {
    return RoutineHost::Instance()->StartCoroutine(std::move(routine));
}

void CoroutineHelper::StopCoroutine(const engine::Coroutine& coroutine) { RoutineHost::Instance()->StopCoroutine(coroutine); }
