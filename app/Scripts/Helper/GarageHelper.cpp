/*
 * Combines the user's profile, the plans and a locally stored order into the garage's car lists.
 * Changes to followed and certified cars are made in the profile in memory and then saved as a
 * whole. The order is read on the first GetOwnedCarItems, matched there with the cars that really
 * exist, and written back. A new profile drops the cached order, so the next call reads it again.
 */
#include "Helper/GarageHelper.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/Engine.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "Web/Helper/StorageHelper.h"

std::shared_ptr<Models::UserProfile> GarageHelper::userProfile;
std::optional<Models::GarageOverview> GarageHelper::garageOverview;
std::optional<std::vector<int>> GarageHelper::localGarageData;

// The comma expression registers the hook while statics are initialized; the constant exists only
// to give that call a place.
const bool GarageHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                                userProfile = nullptr;
                                                garageOverview.reset();
                                                localGarageData.reset();
                                            }),
                                            true);

namespace {

constexpr char kSeparator = '#';

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void EraseFirst(std::vector<int>& ids, int id) {
    if (const auto found = std::find(ids.begin(), ids.end(), id); found != ids.end()) ids.erase(found);
}

}  // namespace

void GarageHelper::UpdateGarageOverview(Models::GarageOverview overview) { garageOverview = std::move(overview); }

void GarageHelper::UpdateUserProfile(std::shared_ptr<Models::UserProfile> profile) {
    userProfile = std::move(profile);
    // The cached order may belong to another user; dropping it makes the next read compare the
    // stored id with the current one.
    localGarageData.reset();
}

// Dereferences the profile unchecked, so callers must have made sure that there is one.
void GarageHelper::SaveProfile() { StorageHelper::Save(*userProfile, "user"); }

void GarageHelper::AddFollowingCar(int carStyleId) {
    if (!userProfile) return;
    auto& following = userProfile->FollowingCars;
    if (following && Contains(*following, carStyleId)) return;
    // The list is optional and is created with the first followed car.
    if (!following) following.emplace();
    following->push_back(carStyleId);
    SaveProfile();
}

void GarageHelper::RemoveFollowingCar(int carStyleId) {
    if (!userProfile || !userProfile->FollowingCars || !Contains(*userProfile->FollowingCars, carStyleId)) return;
    EraseFirst(*userProfile->FollowingCars, carStyleId);
    SaveProfile();
}

void GarageHelper::AddCertifiedCar(int carStyleId) {
    if (!userProfile) return;
    userProfile->CertifiedCars.push_back(carStyleId);
    SaveProfile();
}

bool GarageHelper::CheckCertifiedCarByID(int carStyleId) {
    return userProfile && Contains(userProfile->CertifiedCars, carStyleId);
}

// Fills in what is known step by step. Followed and rank are set even when the configuration does
// not have the car; the style id and published state then keep their defaults.
Models::CarProfile GarageHelper::GetCarProfile(int carStyleId) {
    Models::CarProfile profile;
    if (userProfile && userProfile->FollowingCars) profile.Followed = Contains(*userProfile->FollowingCars, carStyleId);
    if (garageOverview) {
        const auto& order = garageOverview->Order;
        const auto found = std::find(order.begin(), order.end(), carStyleId);
        // Ranks count from 1, so the second id in the order gets 2, and 0 means unranked.
        profile.RankingOrder = found == order.end() ? 0 : static_cast<int>(found - order.begin()) + 1;
    }
    const Models::CarBrand* brand = nullptr;
    const Models::CarType* carType = nullptr;
    const Models::CarStyle* carStyle = nullptr;
    if (!ConfigHelper::GetCarById(carStyleId, brand, carType, carStyle)) return profile;
    profile.CarStyleId = carStyle->Id;
    profile.Published = carStyle->Published();
    return profile;
}

// The stored text is the user's id followed by car ids, split at "#". Nothing stored, or another
// user's id in front, gives the ids passed in as the starting order.
std::vector<int> GarageHelper::ReadLocalGarageData(const std::vector<int>& garageIds) {
    const std::string stored = ConfigHelper::LocalGarageData();
    if (stored.empty()) return garageIds;
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t end = stored.find(kSeparator, start);
        fields.push_back(stored.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (fields.front() != UserHelper::OpenId) return garageIds;
    std::vector<int> order;
    for (size_t i = 1; i < fields.size(); ++i) {
        int id = 0;
        const std::string& field = fields[i];
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), id);
        // Keeps a field only when the whole of it is a nonzero number in range: from "u#5##12x#7"
        // come 5 and 7.
        if (error == std::errc{} && end == field.data() + field.size() && id != 0) order.push_back(id);
    }
    return order;
}

// Owned cars come first, then cars that only have a plan, each id added once. The stored order is
// then applied: with order 5, 9, 7 and existing cars 7, 5, 8, the 9 is dropped and 8 is appended,
// so both the result and the saved order become 5, 7, 8.
std::vector<Models::CarItem> GarageHelper::GetOwnedCarItems() {
    std::vector<int> garageIds;
    if (userProfile && userProfile->OwnedCars) garageIds = *userProfile->OwnedCars;
    if (const auto& plans = PlanHelper::Plans())
        for (const Models::PlanItem& plan : *plans)
            if (!Contains(garageIds, plan.CarId)) garageIds.push_back(plan.CarId);
    const std::vector<Models::CarItem> garageCars = ConfigHelper::GetCarByIds(garageIds);

    if (!localGarageData) localGarageData = ReadLocalGarageData(garageIds);
    std::vector<int>& order = *localGarageData;
    std::vector<Models::CarItem> result;
    // Walking backwards keeps the index valid while ids are erased: each erase shortens the list
    // by one, just as the index drops by one. The result is built in reverse for this reason and
    // turned round afterwards.
    for (size_t i = order.size(); i-- > 0;) {
        const int id = order[i];
        const auto car = std::find_if(garageCars.begin(), garageCars.end(),
                                      [id](const Models::CarItem& item) { return item.Style->Id == id; });
        if (car == garageCars.end())
            EraseFirst(order, id);
        else
            result.push_back(*car);
    }
    std::reverse(result.begin(), result.end());
    if (result.size() < garageCars.size())
        for (const Models::CarItem& car : garageCars) {
            const bool listed = std::any_of(result.begin(), result.end(),
                                            [&car](const Models::CarItem& item) { return item.Style == car.Style; });
            if (listed) continue;
            result.push_back(car);
            order.push_back(car.Style->Id);
        }
    SaveLocalGarageData();
    return result;
}

// Writes the form ReadLocalGarageData expects, such as "u#5#7". An empty order leaves "u#", whose
// empty last field is dropped on reading.
void GarageHelper::SaveLocalGarageData() {
    std::string text = UserHelper::OpenId;
    text += kSeparator;
    const std::vector<int>& order = localGarageData ? *localGarageData : std::vector<int>{};
    for (size_t i = 0; i < order.size(); ++i)
        text += (i ? std::string(1, kSeparator) : std::string()) + std::to_string(order[i]);
    ConfigHelper::SetLocalGarageData(text);
}

// Changes only the cached order, and nothing before it has been read; the next GetOwnedCarItems
// writes it to storage.
void GarageHelper::MoveLocalGarageItemToTop(int carStyleId) {
    if (!localGarageData) return;
    EraseFirst(*localGarageData, carStyleId);
    localGarageData->insert(localGarageData->begin(), carStyleId);
}

std::vector<Models::CarItem> GarageHelper::GetFollowingCarItems() {
    std::vector<Models::CarItem> items;
    if (userProfile && userProfile->FollowingCars) {
        auto& following = *userProfile->FollowingCars;
        // Removes owned cars from the profile's own list, not from a copy. Nothing is saved here,
        // so the removal reaches storage with the next SaveProfile.
        if (userProfile->OwnedCars && !userProfile->OwnedCars->empty() && !following.empty())
            std::erase_if(following, [owned = *userProfile->OwnedCars](int id) { return Contains(owned, id); });
        items = ConfigHelper::GetCarByIds(following);
    }
    // The list ends with one default-made item, also when there is no profile, so callers must not
    // take the last entry for a car.
    items.emplace_back();
    return items;
}
