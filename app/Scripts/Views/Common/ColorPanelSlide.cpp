/*
 * Runs one slide and one fade as a pair, kept in two members so that either direction can stop the
 * other midway and carry on from there.
 */
#include "Views/Common/ColorPanelSlide.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

using namespace engine;

namespace {
constexpr float kSeconds = 0.25f;

RectTransform* RectOf(const Button* button) { return dynamic_cast<RectTransform*>(button->GetTransform()); }
}  // namespace

void ColorPanelSlide::Kill() {
    fade_.Kill();
    slide_.Kill();
}

void ColorPanelSlide::Open(Button* close, CanvasGroup* panel, SceneObject* catalogue) {
    // Without this, a closing move still running could finish during the opening and deactivate
    // the button or panel.
    Kill();
    if (close) {
        close->GetSceneObject()->SetActive(true);
        slide_ = Tweens::AnchorPosX(RectOf(close), 0, kSeconds);
    }
    if (catalogue) catalogue->SetActive(false);
    if (panel) {
        panel->GetSceneObject()->SetActive(true);
        fade_ = Tweens::Fade(panel, 1, kSeconds);
    }
}

void ColorPanelSlide::Close(const Ref<Button>& close, const Ref<CanvasGroup>& panel, SceneObject* catalogue) {
    Kill();
    // A button that is already inactive is not slid. The callback runs 0.25 s later, so it holds
    // its own Ref and tests it again.
    if (close && close->GetSceneObject()->ActiveSelf())
        slide_ = Tweens::AnchorPosX(RectOf(close.Get()), -110, kSeconds).OnComplete([close] {
            if (close) close->GetSceneObject()->SetActive(false);
        });
    if (catalogue) catalogue->SetActive(true);
    if (panel && panel->GetSceneObject()->ActiveSelf())
        fade_ = Tweens::Fade(panel.Get(), 0, kSeconds).OnComplete([panel] {
            if (panel) panel->GetSceneObject()->SetActive(false);
        });
}
