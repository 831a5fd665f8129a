// A plan style category with its tags.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/StyleTag.h"

namespace Models {

struct StyleCategory {
    int Id = 0;
    std::string Name;
    std::vector<StyleTag> Tags;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Tags", Tags);
    }
};

}  // namespace Models
