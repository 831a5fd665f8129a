// A factory colour group of a car model.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/OriginalColor.h"

namespace Models {

struct ColorCategory {
    int Id = 0;
    std::string Name;
    std::string Parts;     // carried, not read
    std::string PartCode;  // the PartGroup.Code whose panel lists this group
    std::string Code;      // paint material code
    std::vector<OriginalColor> Colors;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Parts", Parts);
        m("PartCode", PartCode);
        m("Code", Code);
        m("Colors", Colors);
    }
};

}  // namespace Models
