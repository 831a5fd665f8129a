/*
 * Outlines a mesh by laying four copies beneath it, one shifted to each diagonal corner at the
 * distance of effectDistance.
 */
#include "engine/UI/Outline.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline)

void Outline::ModifyMesh(UIMeshBuilder& vh) {
    const Vector2 offsets[] = {{effectDistance.x, effectDistance.y},
                               {effectDistance.x, -effectDistance.y},
                               {-effectDistance.x, effectDistance.y},
                               {-effectDistance.x, -effectDistance.y}};
    AddCopiesBeneath(vh, offsets);
}

}  // namespace engine
