#include "Helper/Decal.h"

ENGINE_REGISTER_COMPONENT(Decal)
