// Coordinates of a located place, as texts.
#pragma once

#include <string>

struct Point {
    std::string x;  // longitude
    std::string y;  // latitude

    template <class M>
    void Map(M& m) {
        m("x", x);
        m("y", y);
    }
};
