// A paint colour.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Detail.h"

namespace Models {

struct CarPaint {
    int Id = 0;
    std::string Name;
    std::string Color;  // one or two "#"-prefixed RGB texts: main and second colour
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
