/*
 * Registers RectMask2D as a component and defines no further behaviour here.
 */
#include "engine/UI/RectMask2D.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D)

}  // namespace engine
