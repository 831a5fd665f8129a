// A window film.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct GlassFilm {
    int Id = 0;
    std::string Name;
    std::string Color;  // an html colour, "#" optional
    float Price = 0;
    std::vector<Detail> Details;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Color", Color);
        m("Price", Price);
        m("Details", Details);
    }
};

}  // namespace Models
