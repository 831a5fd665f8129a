// Full-screen mode: the tool bar slides away and only an exit button and a copy of the previous
// screen's return button stay over the car; both leave full-screen mode. Opened by the tool bar's
// "FullScreen" tool on the view stack.
#pragma once

#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "UIExtensions/ViewBehaviour.h"

class FullScreenView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(FullScreenView)

    void Return() override;
    void Layout(bool init) override;

    engine::Ref<engine::RectTransform> menus;  // "Menus", holding "Menus/ExitFullScreen"

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartUp();
    // Clones the previous screen's "Return" once it has slid away, in the same place, leaving this mode.
    engine::Routine CopyReturnButton();
    float MenusX() const;
};
