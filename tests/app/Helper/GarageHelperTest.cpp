/*
 * Drives GarageHelper against a small fixed catalogue and compares the ids of the cars it lists
 * with expected sequences. The fixture stores the catalogue before it calls Start; a test then
 * signs a user in with owned and followed ids and asks for lists or profiles. Results also depend
 * on state held outside the test object: the signed-in id, the profile GarageHelper holds, the
 * fetched plans and the order string kept by ConfigHelper. That string is the open id followed by
 * car ids, joined with '#', and listing the owned cars writes it again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"

using testing_support::ApiServer;

namespace {

Models::CarStyle Model(int id, std::string code, bool publish = true) {
    Models::CarStyle style;
    style.Id = id;
    style.Code = std::move(code);
    style.Publish = publish;
    return style;
}

// Models 7, 12, 45 and 3 in one brand; 9 published without content.
std::vector<Models::CarBrand> Catalogue() {
    Models::CarType series;
    series.Id = 100;
    // The series is not sorted by id, so an expected order cannot come about by sorting. The ids
    // 30 and 404 used further down are left out on purpose: they play the cars the catalogue does
    // not know.
    series.Styles = {Model(7, "m7"), Model(12, "m12"),   Model(45, "m45"),
                     Model(3, "m3"), Model(9, "", true), Model(8, "m8", false)};
    Models::CarBrand brand;
    brand.Id = 1;
    brand.Types = {series};
    return {brand};
}

std::vector<int> StyleIds(const std::vector<Models::CarItem>& items) {
    std::vector<int> ids;
    // An item without a style, such as the add tile, becomes -1, so that it can be written into an
    // expected list.
    for (const auto& item : items) ids.push_back(item.Style ? item.Style->Id : -1);
    return ids;
}

class GarageHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Store(Catalogue(), "cars");
        Start();
    }
    // Signs u1 in with the profile's lists.
    std::shared_ptr<Models::UserProfile> SignIn(std::optional<std::vector<int>> owned,
                                                std::optional<std::vector<int>> following = {}) {
        // A stored order counts only when it begins with this id, which is why the strings below
        // start with "u1".
        UserHelper::OpenId = "u1";
        auto profile = std::make_shared<Models::UserProfile>();
        profile->OwnedCars = std::move(owned);
        profile->FollowingCars = std::move(following);
        // The caller gets the same shared object that GarageHelper is given, so a test can watch
        // changes made to the held profile.
        GarageHelper::UpdateUserProfile(profile);
        return profile;
    }
    // The user's plan list, fetched from the server, with one plan per car-style id.
    void Plans(const std::vector<int>& carIds) {
        // Plan ids count from 1: {12, 7} becomes [{"Id":1,"CarId":12},{"Id":2,"CarId":7}].
        std::string list = "[";
        for (size_t i = 0; i < carIds.size(); ++i)
            list += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i + 1) + R"(,"CarId":)" +
                    std::to_string(carIds[i]) + "}";
        server.Handle("Api/Plans/GetPlans", ApiServer::Envelope(0, "", list + "]"));
        // Client and server are given the same token before the request goes out.
        APIHelper::SetAccessToken("token");
        server.SetToken("token");
        bool answered = false;
        PlanHelper::GetPlans([&answered](HTTPStatus) { answered = true; });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }
};

// Stored ids that are still in the garage keep their stored order, and garage cars the string
// lacks follow in garage order. For "u1#12#7#30" and the garage 7, 45, 12: 12 and 7 stay, 30 is
// dropped, 45 is appended, and "u1#12#7#45" is written back.
TEST_F(GarageHelperTest, TheGarageOrderIsReadRepairedAndStoredPerUser) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<int> result;
        std::string storedAfter;
    };
    // Garage id list: owned 7 and 45, then the plan cars 12 and 7 (7 only once).
    const Case cases[] = {
        {"the stored order, less a car that left, plus none", "u1#12#7#30", {12, 7, 45}, "u1#12#7#45"},
        {"nothing stored: the garage list", "", {7, 45, 12}, "u1#7#45#12"},
        {"another user's order is ignored", "u2#12#7", {7, 45, 12}, "u1#7#45#12"},
        {"fields that do not parse, and 0, are skipped", "u1#a#0#12", {12, 7, 45}, "u1#12#7#45"},
        {"an id written with a tail is no id", "u1#45x#45", {45, 7, 12}, "u1#45#7#12"},
        {"an empty order of this user: new cars come last in garage order", "u1#", {7, 45, 12}, "u1#7#45#12"},
    };
    Plans({12, 7});
    for (const auto& c : cases) {
        // Listing overwrites the string, so each case sets its own. The case also relies on the
        // listing reading this string again and not reusing the order built for the case before.
        ConfigHelper::SetLocalGarageData(c.stored);
        SignIn(std::vector<int>{7, 45});
        EXPECT_EQ(StyleIds(GarageHelper::GetOwnedCarItems()), c.result) << c.name;
        EXPECT_EQ(ConfigHelper::LocalGarageData(), c.storedAfter) << c.name;
    }
}

TEST_F(GarageHelperTest, MovingACarToTheTopIsStoredByTheNextListing) {
    ConfigHelper::SetLocalGarageData("u1#12#7#45");
    SignIn(std::vector<int>{7, 12, 45});
    GarageHelper::MoveLocalGarageItemToTop(7);  // before any order was built: nothing
    EXPECT_FALSE(GarageHelper::LocalGarageData());
    ASSERT_EQ(StyleIds(GarageHelper::GetOwnedCarItems()), (std::vector<int>{12, 7, 45}));
    // Only the order in memory changes here, {12, 7, 45} to {7, 12, 45}. The stored string keeps
    // the old order until GetOwnedCarItems runs again, so a move without a later listing is not
    // stored.
    GarageHelper::MoveLocalGarageItemToTop(7);
    EXPECT_EQ(*GarageHelper::LocalGarageData(), (std::vector<int>{7, 12, 45}));
    EXPECT_EQ(ConfigHelper::LocalGarageData(), "u1#12#7#45");
    EXPECT_EQ(StyleIds(GarageHelper::GetOwnedCarItems()), (std::vector<int>{7, 12, 45}));
    EXPECT_EQ(ConfigHelper::LocalGarageData(), "u1#7#12#45");
}

TEST_F(GarageHelperTest, AnEmptyGarageStoresTheOpenIdAndOneSeparator) {
    SignIn(std::vector<int>{});
    EXPECT_TRUE(GarageHelper::GetOwnedCarItems().empty());
    // The separator is written even with no car behind it, which is the same form the order test
    // reads back as an empty order.
    EXPECT_EQ(ConfigHelper::LocalGarageData(), "u1#");
}

TEST_F(GarageHelperTest, FollowedCarsLeaveOutOwnedOnesAndEndWithTheAddTile) {
    // Car 7 is both owned and followed. The listing shows only 3 and then the tile, and it also
    // removes 7 from the list in the profile itself.
    const auto profile = SignIn(std::vector<int>{7}, std::vector<int>{3, 7});
    EXPECT_EQ(StyleIds(GarageHelper::GetFollowingCarItems()), (std::vector<int>{3, -1}));
    EXPECT_EQ(*profile->FollowingCars, std::vector<int>{3}) << "the held profile changed";
}

TEST_F(GarageHelperTest, FollowChangesSaveTheProfileOnlyWhenTheyChangeIt) {
    const auto profile = SignIn(std::vector<int>{}, std::vector<int>{3});
    // Reads back what was saved to storage, not what is in memory. A result of {-1} means no
    // profile or no list was stored, which keeps that case apart from a stored empty list.
    auto storedFollowing = [this] {
        StorageHelper::Key = storageKey_;
        const auto stored = StorageHelper::Read<Models::UserProfile>("user", true);
        return stored && stored->FollowingCars ? *stored->FollowingCars : std::vector<int>{-1};
    };
    // Car 3 is already followed and 12 is not, so neither call has anything to change.
    GarageHelper::AddFollowingCar(3);
    GarageHelper::RemoveFollowingCar(12);
    EXPECT_EQ(storedFollowing(), std::vector<int>{-1}) << "nothing changed, nothing saved";
    GarageHelper::AddFollowingCar(12);
    EXPECT_EQ(storedFollowing(), (std::vector<int>{3, 12}));
    GarageHelper::RemoveFollowingCar(3);
    EXPECT_EQ(storedFollowing(), std::vector<int>{12});
    // The changes were made in the profile handed over at sign-in; it was not replaced by a copy.
    EXPECT_EQ(GarageHelper::UserProfile(), profile);
    GarageHelper::AddCertifiedCar(45);
    EXPECT_TRUE(GarageHelper::CheckCertifiedCarByID(45));
    EXPECT_FALSE(GarageHelper::CheckCertifiedCarByID(7));
}

// RankingOrder is the position in the overview's Order counted from 1, and 0 when the car is not
// in it: 45 gives 1, 404 gives 2, 9 gives 3 and 7 gives 0. Following and ranking are reported even
// for an id the catalogue lacks, whose CarStyleId is then 0. Published needs both the flag and a
// code: 9 has only the flag, 8 only the code.
TEST_F(GarageHelperTest, ACarProfileTellsFollowingRankingAndPublication) {
    struct Case {
        int id;
        int carStyleId;
        bool followed;
        int rankingOrder;
        bool published;
    };
    Models::GarageOverview overview;
    overview.Order = {45, 404, 9};
    GarageHelper::UpdateGarageOverview(overview);
    SignIn(std::vector<int>{}, std::vector<int>{7, 404});
    const Case cases[] = {
        {7, 7, true, 0, true},   {45, 45, false, 1, true}, {404, 0, true, 2, false},  // unknown to the catalogue
        {9, 9, false, 3, false},                                                      // published without content
        {8, 8, false, 0, false},                                                      // not published
    };
    for (const auto& c : cases) {
        const Models::CarProfile profile = GarageHelper::GetCarProfile(c.id);
        EXPECT_EQ(profile.CarStyleId, c.carStyleId) << c.id;
        EXPECT_EQ(profile.Followed, c.followed) << c.id;
        EXPECT_EQ(profile.RankingOrder, c.rankingOrder) << c.id;
        EXPECT_EQ(profile.Published, c.published) << c.id;
    }
}

}  // namespace
