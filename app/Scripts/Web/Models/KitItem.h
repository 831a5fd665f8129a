// A material variant of a kit.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"
#include "Web/Models/Partial.h"

namespace Models {

struct KitItem {
    int Id = 0;
    std::string Name;
    std::string Material;  // material name shown to the user
    std::string MatCode;   // material code applied to the kit's parts
    std::string Thumb;
    float Price = 0;
    std::vector<Detail> Details;
    std::vector<Partial> Partials;  // the optional parts of this variant

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Material", Material);
        m("MatCode", MatCode);
        m("Thumb", Thumb);
        m("Price", Price);
        m("Details", Details);
        m("Partials", Partials);
    }
};

}  // namespace Models
