// The garage overview, stored as "garageoverview": popular and latest models, ranking and vote.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "Web/Models/VotingRanking.h"
#include "Web/Models/VotingRules.h"

namespace Models {

struct GarageOverview {
    std::vector<int> Popular;  // model ids
    std::vector<int> Latest;   // model ids
    std::vector<int> Order;    // model ids in ranking order
    Models::VotingRules VotingRules;
    std::optional<Models::VotingRanking> VotingRanking;  // none in the fallback overview

    template <class M>
    void Map(M& m) {
        m("Popular", Popular);
        m("Latest", Latest);
        m("Order", Order);
        m("VotingRules", VotingRules);
        m("VotingRanking", VotingRanking);
    }

    // The model's 1-based place in Order; 0 when it is not ranked.
    int RankingOrder(int carStyleId) const {
        const auto found = std::find(Order.begin(), Order.end(), carStyleId);
        return found == Order.end() ? 0 : static_cast<int>(found - Order.begin()) + 1;
    }
};

}  // namespace Models
