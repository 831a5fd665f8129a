// The rim screen: the rim product list, and the wheel parameters.
#pragma once

#include "Views/Wheel/AxlePartView.h"

class RimView : public AxlePartView {
public:
    ENGINE_COMPONENT(RimView)
};
