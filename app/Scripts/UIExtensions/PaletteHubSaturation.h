// The hue × saturation plane of the colour picker at the graphic colour's brightness: hue from 0
// at the left edge to 359 degrees at the right, saturation from 0 at the bottom to 1 at the top,
// drawn as a 10 × 10 grid of quads.
#pragma once

#include "Models/HSBColor.h"
#include "UIExtensions/PaletteGraphic.h"

class PaletteHubSaturation : public PaletteGraphic {
public:
    ENGINE_COMPONENT(PaletteHubSaturation)

protected:
    void OnPopulateMesh(engine::UIMeshBuilder& vh) override;

private:
    HSBColor hsb;
};
