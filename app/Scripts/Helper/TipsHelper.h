// The switch that shows and hides every guiding tip on screen together. The tool bar's help button
// drives it through Toggle; each enabled GuidingTipsView listens to the two events.
#pragma once

#include "engine/Event.h"

class TipsHelper {
public:
    TipsHelper() = delete;

    // Guiding tips are showing.
    static bool currentState;
    static engine::Event<> OnShowTips;
    static engine::Event<> OnHideTips;

    // The help button: raises OnShowTips when the tips are hidden, OnHideTips when they show, and
    // switches currentState; with no tip listening nothing changes.
    static void Toggle();
};
