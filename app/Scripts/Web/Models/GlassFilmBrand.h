// A window-film brand.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/GlassFilmMaterial.h"

namespace Models {

// Top of a three-level tree: a brand owns its material groups by value, and each group owns its
// films, so copying a brand copies everything below it.
struct GlassFilmBrand {
    int Id = 0;
    std::string Name;
    std::string Thumb;
    std::vector<GlassFilmMaterial> Materials;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Thumb", Thumb);
        m("Materials", Materials);
    }
};

}  // namespace Models
