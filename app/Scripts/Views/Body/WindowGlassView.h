// The window-glass screen: tints the "13_" window parts with a colour and a transparency from the
// colour panel (its page "Custom", whose material rows are whole percentages) or with catalogue
// window films from its film tab.
#pragma once

#include "Views/Body/GlassTintView.h"

class WindowGlassView : public GlassTintView {
public:
    ENGINE_COMPONENT(WindowGlassView)

    bool customColor = true;  // the colour panel's page "Custom" is the selected one

    // The glass alpha for a transparency code ("30" → 0.7); none when the code is not a number.
    static std::optional<float> TransparencyAlpha(const std::string& code);

protected:
    void Start() override;

    std::string DefaultPart() const override { return "13_1"; }
    std::optional<float> PanelAlpha() const override;
    bool TakesCurrentMaterial(int colorId) const override { return colorId != -1; }
    void OnMaterial(const std::string& code, bool valueChanged) override;
    bool PlacesPickerInLayout() const override { return true; }

private:
    engine::Subscription pageSubscription;
};
