// The user's profile; stored as "user".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Models {

struct UserProfile {
    std::string Name;
    std::string Phone;  // empty: none bound
    std::string Email;  // empty: none bound
    std::string Avatar;
    int Gender = -1;                            // 1 male, 0 female, -1 not given
    std::string Details;                        // packed details (UserDetail); sent back as the "signature" of a change
    std::vector<int> CertifiedCars;             // model ids
    std::optional<std::vector<int>> OwnedCars;  // model ids; a stored profile without it is not trusted
    std::optional<std::vector<int>> FollowingCars;  // model ids

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Phone", Phone);
        m("Email", Email);
        m("Avatar", Avatar);
        m("Gender", Gender);
        m("Details", Details);
        m("CertifiedCars", CertifiedCars);
        m("OwnedCars", OwnedCars);
        m("FollowingCars", FollowingCars);
    }
};

}  // namespace Models
