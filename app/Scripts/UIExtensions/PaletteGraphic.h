// Base of the colour-picker graphics: a mesh of quads laid over the element's rectangle.
#pragma once

#include "engine/UI/UIMeshBuilder.h"

class PaletteGraphic : public engine::MeshGraphic {
public:
    ~PaletteGraphic() override = 0;

protected:
    // Takes the rectangle for the quads that follow.
    void BeginQuads();
    // The quad over the fractions x0..x1, y0..y1 of the rectangle (from its lower-left corner),
    // with the colours of its corners: lower-left, upper-left, upper-right, lower-right.
    void AddQuad(engine::UIMeshBuilder& vh, float x0, float y0, float x1, float y1, const engine::Rgba8 (&colors)[4]);

    engine::Vector2 local;  // from the pivot to the lower-left corner, negated
    engine::UIVertex verts[4];

private:
    engine::Vector2 size_;
};
