// A variant of a caliper product.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct CaliperItem {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    float Price = 0;
    std::string Color;
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Price", Price);
        m("Color", Color);
        m("Details", Details);
    }
};

}  // namespace Models
