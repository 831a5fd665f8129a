/*
 * Registers the screen as an engine component; its behaviour is all inherited.
 */
#include "Views/Loading/EditPlanCarLoadingView.h"

ENGINE_REGISTER_COMPONENT(EditPlanCarLoadingView)
