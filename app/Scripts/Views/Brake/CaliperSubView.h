// The caliper panel: caliper products fitted on the chosen axle (a caliper made for one axle only is
// refused on the other) and the product's colour swatches. A caliper's name carries its fitting data
// before the first "_": axle code/minimum rim/minimum disc/maximum disc/D value.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Configs/CaliperConfig.h"
#include "Views/Brake/BrakePartView.h"

class CaliperSubView : public BrakePartView {
public:
    ENGINE_COMPONENT(CaliperSubView)
    CaliperSubView() : BrakePartView("Caliper") {}

    // The fitting data of a caliper product's name; none when the name does not carry all five.
    struct Fit {
        int availablePositions = 0;  // 1: front axle only, 2: rear axle only, else both
        float minRim = 0, minDisc = 0, maxDisc = 0, dValue = 0;
    };
    static std::optional<Fit> ParseFit(const std::string& name);
    // The catalogue without the calipers whose names carry no fitting data (each reported).
    static std::vector<Models::ProductBrand> Offered(std::vector<Models::ProductBrand> brands);

    // The row's tiles show the names without their fitting data.
    void InitProducts(const std::string& type, int brandId) override;
    bool IsAvailable(const Models::ProductContent& product) override;
    void ChangeColor(const Models::ProductColor& color) override;
    void ChangeProduct(const std::shared_ptr<const engine::Template>& model,
                       const Models::ProductContent* product) override;

    int availablePositions = 0;
    std::shared_ptr<Configs::CaliperConfig> frontCaliper, rearCaliper;

protected:
    void Start() override;
    int ChosenId() const override;
    int ChosenColor() const override;

private:
    Configs::CaliperConfig* Caliper() const;
};
