// The parts of a located address.
#pragma once

#include <string>

struct AddressDetail {
    std::string city;
    int city_code = 0;
    std::string district;
    std::string province;
    std::string street;
    std::string street_number;

    template <class M>
    void Map(M& m) {
        m("city", city);
        m("city_code", city_code);
        m("district", district);
        m("province", province);
        m("street", street);
        m("street_number", street_number);
    }
};
