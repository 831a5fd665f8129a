#include "Helper/TipsHelper.h"

#include "engine/Engine.h"

bool TipsHelper::currentState = false;
engine::Event<> TipsHelper::OnShowTips;
engine::Event<> TipsHelper::OnHideTips;

namespace {
[[maybe_unused]] const bool resetRegistered = (engine::Engine::AddResetHook([] {
                                                   TipsHelper::currentState = false;
                                                   TipsHelper::OnShowTips.Clear();
                                                   TipsHelper::OnHideTips.Clear();
                                               }),
                                               true);
}  // namespace

void TipsHelper::Toggle() {
    if (!currentState && OnShowTips.HasSubscribers()) {
        OnShowTips.Invoke();
        currentState = true;
    } else if (currentState && OnHideTips.HasSubscribers()) {
        OnHideTips.Invoke();
        currentState = false;
    }
}
