// The place located by the IP-geolocation service.
#pragma once

#include <string>

#include "Web/Models/AddressDetail.h"
#include "Web/Models/Point.h"

struct AddressContent {
    std::string address;
    AddressDetail address_detail;
    Point point;

    template <class M>
    void Map(M& m) {
        m("address", address);
        m("address_detail", address_detail);
        m("point", point);
    }
};
