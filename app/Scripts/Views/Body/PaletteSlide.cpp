/*
 * Slides a palette panel in or out with a single tween, killing the previous one so that two
 * slides never pull at x together.
 */
#include "Views/Body/PaletteSlide.h"

#include "engine/SceneObject.h"

using namespace engine;

namespace {
constexpr float kSlideSeconds = 0.35f;
}

bool PaletteSlide::IsShown(const RectTransform* palette) { return palette && palette->AnchoredPosition().x == kShownX; }

void PaletteSlide::Slide(RectTransform* palette, bool show) {
    if (!palette) return;
    slide_.Kill();
    if (show) {
        palette->GetSceneObject()->SetActive(true);
        slide_ = Tweens::AnchorPosX(palette, kShownX, kSlideSeconds);
        return;
    }
    // The palette may be destroyed during the slide, so the completion checks a Ref.
    Ref<RectTransform> panel(palette);
    slide_ = Tweens::AnchorPosX(palette, kHiddenX, kSlideSeconds).OnComplete([panel] {
        if (panel) panel->GetSceneObject()->SetActive(false);
    });
}
