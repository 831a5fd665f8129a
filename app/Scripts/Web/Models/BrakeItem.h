// A variant of a brake-disc product.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct BrakeItem {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    float Price = 0;
    float Size = 0;
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Price", Price);
        m("Size", Size);
        m("Details", Details);
    }
};

}  // namespace Models
