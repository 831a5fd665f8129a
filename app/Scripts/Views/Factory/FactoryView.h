// Factory mode: the loaded car with what its maker offers: the factory paint colours of each part
// group (FactoryColorView) and the factory rims (FactoryRimSubView), each put on the car at a tap.
// The DIY button opens the customisation hub on the same car; returning unloads the car.
#pragma once

#include "engine/UI/Button.h"
#include "UIExtensions/ViewBehaviour.h"

class FactoryView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(FactoryView)
    void SerializeFields(engine::FieldVisitor& v) override;

    // Unloads the car (which ends factory mode) and goes back, or home when nothing is below.
    void Return() override;

    engine::Ref<engine::Button> returnBtn, diyBtn;

protected:
    void Start() override;
};
