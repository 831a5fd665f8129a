// The car-loading screen opened from the plan editing screens: the same screen with its own template.
#pragma once

#include "Views/Loading/CarLoadingView.h"

class EditPlanCarLoadingView : public CarLoadingView {
public:
    ENGINE_COMPONENT(EditPlanCarLoadingView)
};
