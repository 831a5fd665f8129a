// The tyre product panel: tyres of the catalogue fitted on the chosen axle through the wheel model;
// fitting a tyre drops that axle's tyre lettering.
#pragma once

#include "Views/Wheel/AxleProductView.h"

class TireSubView : public AxleProductView {
public:
    ENGINE_COMPONENT(TireSubView)

    void InitProducts(const std::string& type, int brandId) override;
    void ChangeProduct(const std::shared_ptr<const engine::Template>& model,
                       const Models::ProductContent* product) override;

protected:
    void Start() override;
    void ShowAxleChoice() override;

private:
    // Drops the axle's lettering records and clears its lettering renderers.
    static void DropLettering(bool front);
    static void ClearLetteringRenderers(bool front);
};
