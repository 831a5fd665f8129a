// The user's garage: the signed-in user's followed, own and certified car-style ids (the session's
// profile object itself), the server's garage overview, and the user's order of the garage cars,
// stored on the device as "<open id>#<id>#<id>...". Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Web/Models/CarItem.h"
#include "Web/Models/CarProfile.h"
#include "Web/Models/GarageOverview.h"
#include "Web/Models/UserProfile.h"

class GarageHelper {
public:
    GarageHelper() = delete;

    // The server's garage overview as last stored or fetched; none until the first hand-over.
    static const std::optional<Models::GarageOverview>& GarageOverview() { return garageOverview; }
    static void UpdateGarageOverview(Models::GarageOverview overview);

    // The signed-in user's profile: the session's own object, none after logout. Handing one over
    // drops the garage order, which the next GetOwnedCarItems reads again from its stored form.
    static const std::shared_ptr<Models::UserProfile>& UserProfile() { return userProfile; }
    static void UpdateUserProfile(std::shared_ptr<Models::UserProfile> profile);

    // The garage order as car-style ids, first shown first; none until GetOwnedCarItems builds it.
    static const std::optional<std::vector<int>>& LocalGarageData() { return localGarageData; }

    // Follow list changes, each saving the profile as "user" only when it changed. The operations
    // on the profile's lists do nothing while no profile is held.
    static void AddFollowingCar(int carStyleId);
    static void RemoveFollowingCar(int carStyleId);
    static void AddCertifiedCar(int carStyleId);
    static bool CheckCertifiedCarByID(int carStyleId);

    // The garage record of a car style: followed, place in the ranking order, published.
    static Models::CarProfile GetCarProfile(int carStyleId);
    // The user's own cars and the cars of their plans, in the user's order; builds, repairs and
    // stores the order.
    static std::vector<Models::CarItem> GetOwnedCarItems();
    static void SaveLocalGarageData();
    // Puts the id first in the order; stored by the next GetOwnedCarItems.
    static void MoveLocalGarageItemToTop(int carStyleId);
    // The followed cars that are not the user's own, then one empty item (the add tile).
    static std::vector<Models::CarItem> GetFollowingCarItems();

private:
    static void SaveProfile();
    // The order read from its stored form, or the garage ids when it is empty or another user's.
    static std::vector<int> ReadLocalGarageData(const std::vector<int>& garageIds);

    static std::shared_ptr<Models::UserProfile> userProfile;
    static std::optional<Models::GarageOverview> garageOverview;
    static std::optional<std::vector<int>> localGarageData;
    static const bool resetRegistered;
};
