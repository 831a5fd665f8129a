// Texts of the voting pages.
#pragma once

#include <string>

namespace Models {

struct VotingRules {
    int Share = 0;  // carried, not read
    std::string Rules;

    template <class M>
    void Map(M& m) {
        m("Share", Share);
        m("Rules", Rules);
    }
};

}  // namespace Models
