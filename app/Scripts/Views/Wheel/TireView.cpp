/*
 * Registers the tyre screen's component, whose behaviour comes wholly from AxlePartView.
 */
#include "Views/Wheel/TireView.h"

ENGINE_REGISTER_COMPONENT(TireView)
