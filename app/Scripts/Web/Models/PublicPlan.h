// A page of public plans or plan cases.
#pragma once

#include <vector>

#include "Web/Models/PublicPlanItem.h"

namespace Models {

struct PublicPlan {
    int Count = 0;  // all matching plans
    std::vector<PublicPlanItem> Items;

    template <class M>
    void Map(M& m) {
        m("Count", Count);
        m("Items", Items);
    }
};

}  // namespace Models
