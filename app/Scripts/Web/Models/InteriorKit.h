// The interior kit of a car model.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"
#include "Web/Models/InteriorKitItem.h"

namespace Models {

struct InteriorKit {
    int Id = 0;
    std::string Name;
    std::string Code;  // CarStyle.Code of its model
    std::string Thumb;
    std::string Brand;  // maker's logo picture
    std::string Bundle;
    std::vector<Detail> Details;
    std::vector<InteriorKitItem> InteriorKitItems;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
        m("Thumb", Thumb);
        m("Brand", Brand);
        m("Bundle", Bundle);
        m("Details", Details);
        m("InteriorKitItems", InteriorKitItems);
    }
};

}  // namespace Models
