#include "Common/GlowEffect.h"

ENGINE_REGISTER_COMPONENT(GlowEffect)
