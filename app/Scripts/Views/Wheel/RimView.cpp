/*
 * Registers the rim screen's component, whose behaviour comes wholly from AxlePartView.
 */
#include "Views/Wheel/RimView.h"

ENGINE_REGISTER_COMPONENT(RimView)
