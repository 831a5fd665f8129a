// A paint or wrap-film brand.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarPaintMaterial.h"

namespace Models {

// Owns its material groups by value, and Map passes the brand's own fields and then the whole
// group list to the visitor.
struct PaintBrand {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    std::vector<CarPaintMaterial> Materials;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Materials", Materials);
    }
};

}  // namespace Models
