// A size variant of a product.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct ProductItem {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    float Price = 0;
    int Size = 0;     // nominal size; rims: diameter in inches
    float Width = 0;  // rim width (J)
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Price", Price);
        m("Size", Size);
        m("Width", Width);
        m("Details", Details);
    }
};

}  // namespace Models
