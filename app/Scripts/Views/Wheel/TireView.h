// The tyre screen: the tyre product list, and the wheel parameters.
#pragma once

#include "Views/Wheel/AxlePartView.h"

class TireView : public AxlePartView {
public:
    ENGINE_COMPONENT(TireView)
};
