// The brightness strip of the colour picker: the graphic colour's hue and saturation from black at
// the bottom edge to full brightness at the top, drawn as 6 horizontal bands.
#pragma once

#include "Models/HSBColor.h"
#include "UIExtensions/PaletteGraphic.h"

class PaletteBrightness : public PaletteGraphic {
public:
    ENGINE_COMPONENT(PaletteBrightness)

protected:
    void OnPopulateMesh(engine::UIMeshBuilder& vh) override;

private:
    HSBColor hsbColor;
};
