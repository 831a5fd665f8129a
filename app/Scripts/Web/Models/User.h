// The reply of the user-details endpoint.
#pragma once

#include <string>

namespace Models {

struct User {
    std::string Name;
    std::string Phone;
    std::string Avatar;
    std::string Signature;
    int Gender = -1;  // 1 male, 0 female, -1 not given

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Phone", Phone);
        m("Avatar", Avatar);
        m("Signature", Signature);
        m("Gender", Gender);
    }
};

}  // namespace Models
