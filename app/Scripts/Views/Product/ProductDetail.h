// The product card's model: what a card shows of whichever catalogue record a screen offers.
#pragma once

#include <string>
#include <vector>

#include "Helper/AssetType.h"
#include "Web/Models/CarKit.h"
#include "Web/Models/Detail.h"
#include "Web/Models/ProductContent.h"
#include "Web/Models/Shock.h"

class ProductDetail {
public:
    ProductDetail() = default;
    // A wheel-area product: its name (by the kind's prefix rule), the brand logo and the details.
    ProductDetail(const Models::ProductContent& product, AssetType assetType);
    // A body kit: its name (its code when the catalogue has no record of it), maker logo and details.
    ProductDetail(const Models::CarKit& kit, bool model);
    // A suspension product: its name, brand logo, price and details.
    explicit ProductDetail(const Models::Shock& shock);

    // The product name without its fitting prefix: calipers always lose it, tyres only when the
    // prefix is a number, every other kind keeps the name.
    static std::string ShownName(const std::string& name, AssetType assetType);

    std::string Name;
    std::string BrandThumb;
    float Price = 0;  // 0 shows the customisable text
    std::vector<Models::Detail> Details;
    int Id = 0;
    int Type = 0;  // 2 kit, 4 interior kit variant
    bool Model = false;
};
