// A suspension product; heights in centimetres.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct Shock {
    int Id = 0;  // 0: the factory suspension
    std::string Brand;
    float Height = 0;  // ride height set when chosen
    float MinHeight = 0;
    float MaxHeight = 0;
    std::string Name;
    std::string Thumb;
    float Price = 0;
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Brand", Brand);
        m("Height", Height);
        m("MinHeight", MinHeight);
        m("MaxHeight", MaxHeight);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Price", Price);
        m("Details", Details);
    }
};

}  // namespace Models
