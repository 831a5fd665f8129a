// The brake screen: the disc and caliper product lists and the brake colour panel, all three on the
// axle chosen with the screen's front and rear toggles.
#pragma once

#include "Views/Wheel/AxlePartView.h"
#include "engine/RectTransform.h"

class BrakeView : public AxlePartView {
public:
    ENGINE_COMPONENT(BrakeView)

    void Layout(bool init) override;

    engine::Ref<engine::RectTransform> brakeDiscSize;  // the disc page's size controls
    engine::Ref<engine::RectTransform> customParts;    // the colour page's part toggles

protected:
    void Awake() override;
};
