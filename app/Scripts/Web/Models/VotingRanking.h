// The running vote: its end, the vote counts and the ranked models, first place first.
#pragma once

#include <string>
#include <vector>

#include "Web/Models/CarRanking.h"

namespace Models {

struct VotingRanking {
    std::string countdown;  // end of the vote as a date-time text
    std::vector<int> counts;
    std::vector<CarRanking> rankings;

    template <class M>
    void Map(M& m) {
        m("countdown", countdown);
        m("counts", counts);
        m("rankings", rankings);
    }
};

}  // namespace Models
