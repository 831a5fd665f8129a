// The garage's summary of one model for the vehicle screens; built in the app, never sent.
#pragma once

namespace Models {

struct CarProfile {
    int CarStyleId = 0;
    bool Followed = false;   // in the user's FollowingCars
    int RankingOrder = 0;    // 1-based place in GarageOverview::Order; 0 not ranked
    bool Published = false;  // CarStyle::Published
};

}  // namespace Models
