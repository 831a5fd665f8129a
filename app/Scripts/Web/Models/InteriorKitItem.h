// A material variant of an interior kit.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"
#include "Web/Models/InteriorSupply.h"

namespace Models {

// Bundles one variant's material, pictures and price with the details and supplies it owns by
// value. Map gives a visitor a mutable reference to every field under its key, so it cannot be
// called on a const item.
struct InteriorKitItem {
    int Id = 0;
    std::string Name;
    std::string Material;  // material name
    std::string MatCode;   // material code
    std::string Thumb;
    std::vector<std::string> Pictures;
    float Price = 0;
    std::vector<Detail> Details;
    std::vector<InteriorSupply> Supplies;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Material", Material);
        m("MatCode", MatCode);
        m("Thumb", Thumb);
        m("Pictures", Pictures);
        m("Price", Price);
        m("Details", Details);
        m("Supplies", Supplies);
    }
};

}  // namespace Models
