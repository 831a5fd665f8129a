// The air-freshener photo card offer (the JSON text Basics::AirFreshener).
#pragma once

#include <string>
#include <vector>

#include "Web/Models/AirFreshenerItem.h"

struct AirFreshenerSetting {
    bool Enable = false;
    std::string LearnMore;  // information page
    std::string BuyLink;    // purchase page format: {0} the product's ProductId, {1} the photo card's link
    std::vector<AirFreshenerItem> Products;  // display order; the first is preselected

    template <class M>
    void Map(M& m) {
        m("Enable", Enable);
        m("LearnMore", LearnMore);
        m("BuyLink", BuyLink);
        m("Products", Products);
    }
};
