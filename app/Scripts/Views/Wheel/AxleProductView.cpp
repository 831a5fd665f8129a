#include "Views/Wheel/AxleProductView.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"

using namespace engine;

void AxleProductView::SerializeFields(FieldVisitor& v) {
    ProductContentView::SerializeFields(v);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
}

void AxleProductView::Start() {
    ProductContentView::Start();
    loadAnimeViewSize = 200;
    for (Toggle* toggle : {frontWheelToggle.Get(), rearWheelToggle.Get()}) {
        if (!toggle) continue;
        toggle->onValueChanged.Subscribe([this](bool on) {
            if (on && IsActiveAndEnabled() && CarHelper::WheelsBehaviour) ShowAxleChoice();
        });
    }
}

Configs::WheelConfig& AxleProductView::Axle(bool front) {
    return front ? *CarHelper::WheelsBehaviour->frontWheel : *CarHelper::WheelsBehaviour->rearWheel;
}
