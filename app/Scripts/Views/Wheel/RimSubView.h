// The rim product panel: rims of the series' catalogue fitted on the axle chosen by the screen's
// axle toggles through the wheel model, a rim colour split into per-part colours, and the card's
// price kept to the fitted size, width and colour.
#pragma once

#include "Views/Wheel/AxleProductView.h"

class RimSubView : public AxleProductView {
public:
    ENGINE_COMPONENT(RimSubView)
    void InitProducts(const std::string& type, int brandId) override;
    void SelectProduct(const Models::ProductContent& product, int colorId, bool init) override;
    void ChangeColor(const Models::ProductColor& color) override;
    void ChangeProduct(const std::shared_ptr<const engine::Template>& model,
                       const Models::ProductContent* product) override;
    // The item price of the axle's size and width plus its colour's price; 0 without a product.
    void UpdatePrice(const Models::ProductContent* product);

protected:
    void Start() override;
    void ShowAxleChoice() override;

private:
    void Sync();
};
