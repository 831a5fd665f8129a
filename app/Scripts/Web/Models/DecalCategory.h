// A decal category; a Name starting with "Tire_" marks tyre lettering.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarDecal.h"

namespace Models {

struct DecalCategory {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    int Type = 0;  // decal kind of the panel that lists it
    std::vector<CarDecal> Decals;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Type", Type);
        m("Decals", Decals);
    }
};

}  // namespace Models
