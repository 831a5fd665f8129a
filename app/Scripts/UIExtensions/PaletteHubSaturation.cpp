/*
 * Samples the hue and saturation plane at the grid corners and leaves the blending inside each
 * quad to the vertex colours. Neighbouring quads compute the same colour at a shared corner, so no
 * seam shows.
 */
#include "UIExtensions/PaletteHubSaturation.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PaletteHubSaturation)

namespace {
constexpr int kCells = 10;
constexpr float kMaxHue = 359;
}  // namespace

void PaletteHubSaturation::OnPopulateMesh(UIMeshBuilder& vh) {
    hsb = HSBColor(color);
    BeginQuads();
    // Takes fractions of the plane: x 0.3 is hue 107.7.
    auto at = [this](float x, float y) { return static_cast<Rgba8>(HSBColor(x * kMaxHue, y, hsb.Brightness, 1)); };
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            float x0 = static_cast<float>(i) / kCells, x1 = static_cast<float>(i + 1) / kCells;
            float y0 = static_cast<float>(j) / kCells, y1 = static_cast<float>(j + 1) / kCells;
            AddQuad(vh, x0, y0, x1, y1, {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)});
        }
}
