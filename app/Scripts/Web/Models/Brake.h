// A brake-disc product of the generic content.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/BrakeItem.h"
#include "Web/Models/Detail.h"

namespace Models {

struct Brake {
    int Id = 0;
    std::string Brand;
    std::string Name;
    std::string Thumb;
    std::string Bundle;
    std::vector<Detail> Details;
    std::vector<BrakeItem> BrakeItems;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Brand", Brand);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Bundle", Bundle);
        m("Details", Details);
        m("BrakeItems", BrakeItems);
    }
};

}  // namespace Models
