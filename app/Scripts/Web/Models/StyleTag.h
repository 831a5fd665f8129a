// A plan style tag of a style category.
#pragma once

#include <string>

namespace Models {

struct StyleTag {
    int Id = 0;
    std::string Name;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
    }
};

}  // namespace Models
