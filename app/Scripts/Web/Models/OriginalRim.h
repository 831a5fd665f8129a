// A factory rim of a car model with its colour and the size variants of both axles.
#pragma once

#include <string>

#include "Web/Models/ProductColor.h"
#include "Web/Models/ProductItem.h"

namespace Models {

struct OriginalRim {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    std::string Bundle;
    ProductColor Color;
    ProductItem FrontRim;
    ProductItem RearRim;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Bundle", Bundle);
        m("Color", Color);
        m("FrontRim", FrontRim);
        m("RearRim", RearRim);
    }
};

}  // namespace Models
