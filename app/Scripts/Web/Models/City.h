// A city of a province in "Config/countries".
#pragma once

#include <string>
#include <vector>

struct City {
    std::string id;
    std::string name;
    std::vector<std::string> area;  // district names; not read

    template <class M>
    void Map(M& m) {
        m("id", id);
        m("name", name);
        m("area", area);
    }
};
