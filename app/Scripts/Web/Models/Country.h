// A country of the resource "Config/countries", with its dialling zone and provinces.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/Province.h"

struct Country {
    std::string id;    // shown instead of the name outside the Chinese languages
    std::string name;  // Chinese name
    std::string zone;  // dialling code without "+"; empty: not in the zone picker
    std::vector<Province> province;

    template <class M>
    void Map(M& m) {
        m("id", id);
        m("name", name);
        m("zone", zone);
        m("province", province);
    }
};
