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

protected:
    void Start() override;
    // The axle toggle switched on while the panel is shown: the card of that axle's choice.
    virtual void ShowAxleChoice() = 0;

    bool Front() const { return frontWheelToggle && frontWheelToggle->IsOn(); }
    // The chosen axle's wheel record of the live plan.
    static Configs::WheelConfig& Axle(bool front);
};
