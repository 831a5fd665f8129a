// A plan style series: the categories it groups.
#pragma once

#include <string>
#include <vector>

namespace Models {

struct StyleSeries {
    int Id = 0;
    std::string Name;
    std::vector<int> Categorys;  // StyleCategory ids

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Name", Name);
        m("Categorys", Categorys);
    }
};

}  // namespace Models
