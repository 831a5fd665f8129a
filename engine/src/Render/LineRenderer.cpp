#include "engine/Render/LineRenderer.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(LineRenderer)
}  // namespace engine
