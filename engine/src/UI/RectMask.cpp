#include "engine/UI/RectMask.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask)

}  // namespace engine
