// An exhaust of a car model's content (exhaust choices come from the kits).
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct ExhaustPipe {
    int Id = 0;
    std::string Brand;
    std::string Name;
    std::string Thumb;
    std::string Bundle;
    float Price = 0;
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Brand", Brand);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Bundle", Bundle);
        m("Price", Price);
        m("Details", Details);
    }
};

}  // namespace Models
