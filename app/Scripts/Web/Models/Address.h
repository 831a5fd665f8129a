// The reply of the IP-geolocation service.
#pragma once

#include <string>

#include "Web/Models/AddressContent.h"

struct Address {
    std::string address;
    AddressContent content;  // the located place
    int status = 0;          // 0: success

    template <class M>
    void Map(M& m) {
        m("address", address);
        m("content", content);
        m("status", status);
    }
};
