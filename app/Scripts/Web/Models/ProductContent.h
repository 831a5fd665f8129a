// A product of a catalogue: a rim, tyre, nut, rim edge protector, caliper, brake disc or tutorial entry.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"
#include "Web/Models/ProductColor.h"
#include "Web/Models/ProductItem.h"

namespace Models {

struct ProductContent {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    std::string BrandThumb;  // set from the owning brand where several brands show together
    bool Choice = false;     // featured
    std::string Bundle;
    int Style = 0;                     // rim style id
    std::vector<ProductItem> Items;    // size variants
    std::vector<ProductColor> Colors;  // colour variants
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("BrandThumb", BrandThumb);
        m("Choice", Choice);
        m("Bundle", Bundle);
        m("Style", Style);
        m("Items", Items);
        m("Colors", Colors);
        m("Details", Details);
    }
};

}  // namespace Models
