/*
 * Rebuilds the strip from the graphic's colour whenever the mesh is populated. Each band's upper
 * edge has the colour of the next one's lower edge, so the bands join without a step; the first
 * runs from brightness 0 to 1/6.
 */
#include "UIExtensions/PaletteBrightness.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PaletteBrightness)

namespace {
constexpr int kBands = 6;
}

void PaletteBrightness::OnPopulateMesh(UIMeshBuilder& vh) {
    hsbColor = HSBColor(color);
    BeginQuads();
    for (int i = 0; i < kBands; ++i) {
        float y0 = static_cast<float>(i) / kBands, y1 = static_cast<float>(i + 1) / kBands;
        auto lower = static_cast<Rgba8>(HSBColor(hsbColor.Hue, hsbColor.Saturation, y0, 1));
        auto upper = static_cast<Rgba8>(HSBColor(hsbColor.Hue, hsbColor.Saturation, y1, 1));
        AddQuad(vh, 0, y0, 1, y1, {lower, upper, upper, lower});
    }
}
