// A province of a country in "Config/countries".
#pragma once

#include <string>
#include <vector>

#include "Web/Models/City.h"

struct Province {
    std::string id;
    std::string name;
    std::vector<City> city;

    template <class M>
    void Map(M& m) {
        m("id", id);
        m("name", name);
        m("city", city);
    }
};
