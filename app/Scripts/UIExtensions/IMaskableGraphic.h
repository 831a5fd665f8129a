// An invisible graphic: it draws nothing but still takes pointer hits, so a view template can use
// it as a touch area.
#pragma once

#include "engine/UI/UIMeshBuilder.h"

class IMaskableGraphic : public engine::MeshGraphic {
public:
    ENGINE_COMPONENT(IMaskableGraphic)

protected:
    void OnPopulateMesh(engine::UIMeshBuilder&) override {}
};
