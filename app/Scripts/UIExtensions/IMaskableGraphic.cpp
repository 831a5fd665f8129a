/*
 * Registers the component; its whole behaviour is in the header.
 */
#include "UIExtensions/IMaskableGraphic.h"

ENGINE_REGISTER_COMPONENT(IMaskableGraphic)
