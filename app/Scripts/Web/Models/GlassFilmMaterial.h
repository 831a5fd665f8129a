// A material group of a window-film brand.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/GlassFilm.h"

namespace Models {

struct GlassFilmMaterial {
    std::string Code;
    std::vector<GlassFilm> Films;

    template <class M>
    void Map(M& m) {
        m("Code", Code);
        m("Films", Films);
    }
};

}  // namespace Models
