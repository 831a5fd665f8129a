// A paintable part group of a car model; the first group is the body.
#pragma once

#include <string>

namespace Models {

struct PartGroup {
    int Id = 0;
    std::string Name;
    std::string Code;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Code", Code);
    }
};

}  // namespace Models
