/*
 * Converts fractions of the element's rectangle into quads around its pivot. BeginQuads must run
 * before AddQuad, which uses the size and offset it stored.
 */
#include "UIExtensions/PaletteGraphic.h"

using namespace engine;

// A pure virtual destructor still needs a body, because derived destructors call it.
PaletteGraphic::~PaletteGraphic() = default;

void PaletteGraphic::BeginQuads() {
    Rect r = GetRectTransform()->GetRect();
    size_ = r.Size();
    Vector2 pivot = GetRectTransform()->Pivot();
    local = {r.width * pivot.x, r.height * pivot.y};
}

void PaletteGraphic::AddQuad(UIMeshBuilder& vh, float x0, float y0, float x1, float y1, const Rgba8 (&colors)[4]) {
    const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (int k = 0; k < 4; ++k) {
        // In a 200 by 100 rectangle with a central pivot, corner (1, 1) becomes (100, 50).
        verts[k].position = Vector3(Vector2::Scale(size_, corners[k]) - local);
        verts[k].color = colors[k];
    }
    vh.AddUIVertexQuad(verts);
}
