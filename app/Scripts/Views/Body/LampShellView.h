// The lamp-shell screen: tints the lamp shells "50_10" and "51_10" with a colour whose transparency
// comes from the lamp-shell material under the colour panel's wheel, or with catalogue lamp-shell
// films from its film tab.
#pragma once

#include "Views/Body/GlassTintView.h"

class LampShellView : public GlassTintView {
public:
    ENGINE_COMPONENT(LampShellView)

protected:
    std::string DefaultPart() const override { return "50_10"; }
    std::optional<float> PanelAlpha() const override;
    bool TakesCurrentMaterial(int) const override { return true; }
    bool PlacesPickerInLayout() const override { return false; }
};
