// The colour panel of an editor taking the place of its catalogue: opening slides the panel's close
// button in to x 0 and fades the panel in while the catalogue hides; closing slides the button out to
// x -110, fades the panel out, leaves both inactive and shows the catalogue again. 0.25 s each.
#pragma once

#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

class ColorPanelSlide {
public:
    void Open(engine::Button* close, engine::CanvasGroup* panel, engine::SceneObject* catalogue);
    void Close(const engine::Ref<engine::Button>& close, const engine::Ref<engine::CanvasGroup>& panel,
               engine::SceneObject* catalogue);
    // Stops the running slide and fade where they are.
    void Kill();

private:
    engine::Tween fade_, slide_;
};
