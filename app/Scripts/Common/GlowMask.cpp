#include "Common/GlowMask.h"

ENGINE_REGISTER_COMPONENT(GlowMask)
