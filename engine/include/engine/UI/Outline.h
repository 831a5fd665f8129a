// A mesh effect that draws the element's mesh four more times beneath it, shifted by
// ±effectDistance on both axes, in effectColor (its alpha times each vertex's own).
#pragma once

#include "engine/UI/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    ENGINE_COMPONENT(Outline)

    void ModifyMesh(UIMeshBuilder& vh) override;
};

}  // namespace engine
