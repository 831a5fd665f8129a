// An interior part offered with an interior kit variant.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct InteriorSupply {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    float Price = 0;
    std::string PartialId;  // car part id it applies to
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Price", Price);
        m("PartialId", PartialId);
        m("Details", Details);
    }
};

}  // namespace Models
