// The reply of every login and registration; stored as "auth".
#pragma once

#include <string>

namespace Models {

struct AuthResult {
    std::string Token;   // empty: no session was opened
    std::string OpenId;  // set while logged in
    std::string Name;
    std::string EntAlias;  // enterprise sub-accounts only

    template <class M>
    void Map(M& m) {
        m("Token", Token);
        m("OpenId", OpenId);
        m("Name", Name);
        m("EntAlias", EntAlias);
    }
};

}  // namespace Models
