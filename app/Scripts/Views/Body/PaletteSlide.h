// The slide of a colour panel's palette: in to x 0, out to x 780 and then deactivated, 0.35 s each way.
#pragma once

#include "engine/RectTransform.h"
#include "engine/Tween.h"

class PaletteSlide {
public:
    static constexpr float kShownX = 0;
    static constexpr float kHiddenX = 780;

    static bool IsShown(const engine::RectTransform* palette);
    // Stops a slide still running, then slides the palette in (activating it) or out.
    void Slide(engine::RectTransform* palette, bool show);

private:
    engine::Tween slide_;
};
