// A product panel of a running-gear screen that fits its products on the axle chosen by the
// screen's front and rear toggles.
#pragma once

#include "Configs/WheelConfig.h"
#include "Views/Product/ProductContentView.h"
#include "engine/UI/Toggle.h"

class AxleProductView : public ProductContentView {
public:
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Ref<engine::Toggle> frontWheelToggle;
    engine::Ref<engine::Toggle> rearWheelToggle;
    engine::Ref<engine::Button> returnBtn;  // the screen's return button, out of the brand panel's way

    // Beside the tool bar and the card, the return button and the axle toggles slide off the
    // screen's edges while the brand panel is open.
    void HideOrShowBrand(bool show) override;

protected:
    void Start() override;
    // The axle toggle switched on while the panel is shown: the card of that axle's choice.
    virtual void ShowAxleChoice() = 0;

    bool Front() const { return frontWheelToggle && frontWheelToggle->IsOn(); }
    // The chosen axle's wheel record of the live plan.
    static Configs::WheelConfig& Axle(bool front);

private:
    // A control's shown position, taken when it first slides away.
    struct Parked {
        engine::Ref<engine::RectTransform> rect;
        float shownY = 0;
        float hiddenY = 0;
    };
    std::vector<Parked> parked_;
};
