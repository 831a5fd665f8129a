// One ranked model of the running vote.
#pragma once

#include <string>

namespace Models {

struct CarRanking {
    std::string name;
    std::string thumb;
    int leading = 0;  // votes ahead of the next place

    template <class M>
    void Map(M& m) {
        m("name", name);
        m("thumb", thumb);
        m("leading", leading);
    }
};

}  // namespace Models
