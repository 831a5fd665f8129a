#include "Views/Wheel/AxleProductView.h"

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "engine/Tween.h"

using namespace engine;

void AxleProductView::SerializeFields(FieldVisitor& v) {
    ProductContentView::SerializeFields(v);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
    v("returnBtn", returnBtn);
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

void AxleProductView::HideOrShowBrand(bool show) {
    ProductContentView::HideOrShowBrand(show);
    if (parked_.empty()) {
        // Off the edge the control is anchored to: up for the top, down for the bottom.
        auto park = [this](Transform* t) {
            auto* rect = dynamic_cast<RectTransform*>(t);
            if (!rect) return;
            const float y = rect->AnchoredPosition().y, height = rect->SizeDelta().y;
            parked_.push_back({Ref(rect), y, rect->AnchorMin().y > 0.5f ? y + height * 2 : y - height * 2});
        };
        if (returnBtn) park(returnBtn->GetTransform());
        if (frontWheelToggle) park(frontWheelToggle->GetTransform()->Parent());
    }
    for (const Parked& p : parked_)
        if (p.rect)
            Tweens::AnchorPos(p.rect, {p.rect->AnchoredPosition().x, show ? p.shownY : p.hiddenY}, kSlideSeconds);
}
