/*
 * Fits a chosen tyre on the axle picked by the toggles and strips that axle's lettering around the
 * change. The axle's Tire record carries the fitted product's id, which ShowAxleChoice reads back
 * to open the matching card.
 */
#include "Views/Wheel/TireSubView.h"

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "engine/Render/Renderer.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TireSubView)

namespace {
constexpr size_t kFrontLetterings = 2;  // lettering renderers 0 and 1 are the front wheels'
}

void TireSubView::Start() {
    // Set before the base Start, so that the list is filled when that runs.
    contents = WheelHelper::OrEmpty(ConfigHelper::Tires());
    AxleProductView::Start();
}

void TireSubView::ShowAxleChoice() { InitProductDetailView(Axle(Front()).Tire ? Axle(Front()).Tire->Id : 0, 0); }

void TireSubView::InitProducts(const std::string& type, int brandId) {
    ProductContentView::InitProducts(type, brandId);
    if (CarHelper::WheelsBehaviour) ShowAxleChoice();
}

// Front covers renderers 0 and 1, rear the ones from 2 on. With a single renderer the rear range
// runs from 2 to 1 and the loop does nothing.
void TireSubView::ClearLetteringRenderers(bool front) {
    const auto& words = CarHelper::WheelsBehaviour->tireWords;
    const size_t from = front ? 0 : kFrontLetterings,
                 to = front ? std::min(kFrontLetterings, words.size()) : words.size();
    for (size_t i = from; i < to; ++i)
        if (words[i])
            if (auto* renderer = words[i]->Get<Renderer>()) renderer->SetSharedMaterials({});
}

void TireSubView::DropLettering(bool front) {
    Configs::WheelConfig& axle = Axle(front);
    if (axle.Tire) {
        axle.Tire->Id = 0;
        if (axle.Tire->TireWords) axle.Tire->TireWords->clear();
    }
    ClearLetteringRenderers(front);
}

void TireSubView::ChangeProduct(const std::shared_ptr<const Template>& model, const Models::ProductContent* product) {
    if (!CarHelper::WheelsBehaviour) return;
    const bool front = Front(), rear = !front;
    // Also sets the tyre's id to 0, which is what stays when there is no product.
    DropLettering(front);
    if (!product) {
        WheelHelper::ChangeTire(nullptr, front, rear);
        return;
    }
    if (Axle(front).Tire) Axle(front).Tire->Id = product->Id;
    WheelHelper::ChangeTire(model, front, rear);
    // Repeated because the tyre change may leave the lettering renderers with materials again.
    ClearLetteringRenderers(front);
}
