/*
 * Parses server replies for the car catalogue and the garage overview into their records, and
 * checks which fields arrive, which fall back to defaults and what the small methods on the
 * records answer. The two large replies are shared constants that a helper parses afresh for each
 * test, so no state passes from one test to the next. Lists sent as null come out empty and
 * unknown keys are passed over. Sizes are asserted before elements are indexed, because an EXPECT
 * would carry on after a failure and read past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Models/CarBrand.h"
#include "Web/Models/CarItem.h"
#include "Web/Models/FocusAmount.h"
#include "Web/Models/GarageOverview.h"
#include "engine/Json.h"
#include "support/JsonRead.h"

namespace {

// The car list as the server sends it: unknown keys and null lists at every level.
constexpr const char* kCarsReply = R"json([
  {"Id": 3, "Name": "沃兰", "Code": "Voran", "Thumb": "brands/3.png", "Country": "DE",
   "Types": [
     {"Id": 31, "Timestamp": "20261101000000", "Name": "GT 系列", "Code": "GT_Coupe", "ForumId": 77,
      "Thumb": "types/31.png",
      "Styles": [
        {"Id": 311, "Name": "GT 2.0T", "Code": "VoranGT20", "Year": 2025, "Thumb": "styles/311.png",
         "Picture": "styles/311_big.jpg", "Publish": true, "CatalogId": "f-311",
         "Details": [{"Title": "外观", "Type": 2, "Thumb": "d/1t.jpg", "Content": "d/1.jpg"}], "Hot": 9},
        {"Id": 312, "Name": "GT 概念", "Code": "", "Year": 2026, "Publish": true, "Details": null}
      ]},
     {"Id": 32, "Timestamp": "20261102000000", "Name": "GT 敞篷", "Code": "GT_Cabrio", "Styles": null}
   ]},
  {"Id": 9, "Name": "其他", "Code": "Other", "Types": null}
])json";

std::vector<Models::CarBrand> ReadCars() {
    return testing_support::ReadJson<std::vector<Models::CarBrand>>(kCarsReply);
}

TEST(CatalogueRecords, CarListReplyParses) {
    const std::vector<Models::CarBrand> cars = ReadCars();
    ASSERT_EQ(cars.size(), 2u);
    const Models::CarBrand& brand = cars[0];
    EXPECT_EQ(brand.Id, 3);
    EXPECT_EQ(brand.Name, "沃兰");
    EXPECT_EQ(brand.Code, "Voran");
    EXPECT_EQ(brand.Thumb, "brands/3.png");
    ASSERT_EQ(brand.Types.size(), 2u);
    const Models::CarType& series = brand.Types[0];
    EXPECT_EQ(series.Id, 31);
    EXPECT_EQ(series.Timestamp, "20261101000000");
    EXPECT_EQ(series.Code, "GT_Coupe");
    EXPECT_EQ(series.ForumId, 77);
    // The reply has no MergeCode for this series, so the field must keep its default and the parse
    // must still succeed.
    EXPECT_EQ(series.MergeCode, "");
    ASSERT_EQ(series.Styles.size(), 2u);
    const Models::CarStyle& model = series.Styles[0];
    EXPECT_EQ(model.Id, 311);
    EXPECT_EQ(model.Code, "VoranGT20");
    EXPECT_EQ(model.Year, 2025);
    EXPECT_EQ(model.Picture, "styles/311_big.jpg");
    EXPECT_TRUE(model.Publish);
    EXPECT_EQ(model.CatalogId, "f-311");
    ASSERT_EQ(model.Details.size(), 1u);
    EXPECT_EQ(model.Details[0].Content, "d/1.jpg");
    // Model 312 sends Details as null. That must give an empty list and leave the rest of the
    // record readable.
    EXPECT_TRUE(series.Styles[1].Details.empty());
    EXPECT_TRUE(brand.Types[1].Styles.empty());
    EXPECT_EQ(cars[1].Code, "Other");
    EXPECT_TRUE(cars[1].Types.empty());
}

// Compares two written texts and not the server reply, because kCarsReply has its own spacing and
// holds unknown keys such as Country and Hot, which writing does not bring back. A field that is
// written but not read back shows up here as a difference between the two texts.
TEST(CatalogueRecords, StoredCarListReadsBackUnchanged) {
    const std::string stored = engine::json::ToJson(ReadCars());
    const auto reread = engine::json::FromJson<std::vector<Models::CarBrand>>(stored);
    ASSERT_TRUE(reread);
    EXPECT_EQ(engine::json::ToJson(*reread), stored);
}

// The flag alone does not publish a model: with Publish set the answer still turns on Code, and
// with Publish cleared no code helps. The four cases cover each pairing of the two conditions.
TEST(CatalogueRecords, AModelIsPublishedOnlyWhenReleasedWithContent) {
    const struct {
        bool publish;
        const char* code;
        bool published;
    } cases[] = {{true, "VoranGT20", true}, {true, "", false}, {false, "VoranGT20", false}, {false, "", false}};
    for (const auto& c : cases) {
        Models::CarStyle style;
        style.Publish = c.publish;
        style.Code = c.code;
        EXPECT_EQ(style.Published(), c.published) << c.publish << " '" << c.code << "'";
    }
}

TEST(CatalogueRecords, ANewCarItemIsAnAddTileWithoutPlanOrScreen) {
    const Models::CarItem item;
    EXPECT_EQ(item.Brand, nullptr);
    EXPECT_EQ(item.Type, nullptr);
    EXPECT_EQ(item.Style, nullptr);
    EXPECT_EQ(item.Plan, nullptr);
    EXPECT_EQ(item.Config, nullptr);
    EXPECT_TRUE(item.PublicPlanId.empty());
    EXPECT_EQ(item.TargetView, Models::CarLoadedTargetView::None);
}

// The garage overview as the server sends it.
constexpr const char* kGarageReply = R"json({
  "Popular": [311, 205, 118],
  "Latest": null,
  "Order": [205, 311, 402],
  "VotingRules": {"Share": 1, "Rules": "每人每天可投一票", "Banner": "v.png"},
  "VotingRanking": {
    "countdown": "2026-12-31 23:59:59",
    "counts": [120, 95, 80, 60, 44, 30, 21, 12, 8, 3],
    "rankings": [{"name": "GT 概念", "thumb": "r/1.png", "leading": 25, "rank": 1},
                 {"name": "Roadster", "thumb": "r/2.png", "leading": 15}]
  },
  "UpdatedAt": "20261201"
})json";

Models::GarageOverview ReadGarage() { return testing_support::ReadJson<Models::GarageOverview>(kGarageReply); }

TEST(CatalogueRecords, GarageOverviewReplyParses) {
    const Models::GarageOverview overview = ReadGarage();
    EXPECT_EQ(overview.Popular, (std::vector<int>{311, 205, 118}));
    // Latest is sent as null. A plain list turns that into an empty one, whereas the optional
    // VotingRanking records whether a value was there at all.
    EXPECT_TRUE(overview.Latest.empty());
    EXPECT_EQ(overview.Order, (std::vector<int>{205, 311, 402}));
    EXPECT_EQ(overview.VotingRules.Share, 1);
    EXPECT_EQ(overview.VotingRules.Rules, "每人每天可投一票");
    ASSERT_TRUE(overview.VotingRanking.has_value());
    EXPECT_EQ(overview.VotingRanking->countdown, "2026-12-31 23:59:59");
    EXPECT_EQ(overview.VotingRanking->counts, (std::vector<int>{120, 95, 80, 60, 44, 30, 21, 12, 8, 3}));
    ASSERT_EQ(overview.VotingRanking->rankings.size(), 2u);
    EXPECT_EQ(overview.VotingRanking->rankings[0].name, "GT 概念");
    EXPECT_EQ(overview.VotingRanking->rankings[0].thumb, "r/1.png");
    EXPECT_EQ(overview.VotingRanking->rankings[1].leading, 15);
}

// A vote can be missing in two ways, by a key left out or by a null, and both must leave the
// optional unset. The replies still carry Order, so the overview itself has to parse.
TEST(CatalogueRecords, AnOverviewWithoutAVoteHasNoVotingRanking) {
    for (const char* reply : {R"({"Order":[1]})", R"({"Order":[1],"VotingRanking":null})"}) {
        const auto overview = engine::json::FromJson<Models::GarageOverview>(reply);
        ASSERT_TRUE(overview) << reply;
        EXPECT_FALSE(overview->VotingRanking.has_value()) << reply;
    }
}

// Places count from one, which leaves zero free to mean that the model is not in Order. With Order
// 205, 311, 402, model 311 is at index 1 and gets place 2. Model 118 gets 0 although it is listed
// in Popular, since only Order counts.
TEST(CatalogueRecords, RankingOrderIsTheOneBasedPlaceInOrder) {
    const Models::GarageOverview overview = ReadGarage();
    const struct {
        int carStyleId;
        int place;
    } cases[] = {{205, 1}, {311, 2}, {402, 3}, {118, 0}};
    for (const auto& c : cases) EXPECT_EQ(overview.RankingOrder(c.carStyleId), c.place) << c.carStyleId;
    // A default overview has nothing in Order, so the look-up must answer 0 and not fail on the
    // empty list.
    EXPECT_EQ(Models::GarageOverview().RankingOrder(205), 0);
}

// The ranking must also parse as a reply of its own, not just inside an overview. Its keys start
// in lower case, unlike those of the overview around it, and the one entry here leaves out its
// thumb.
TEST(CatalogueRecords, VotingRankingReplyParses) {
    const auto ranking = testing_support::ReadJson<Models::VotingRanking>(
        R"({"countdown":"2026-12-31 23:59:59","counts":null,"rankings":[{"name":"X","leading":4}]})");
    EXPECT_EQ(ranking.countdown, "2026-12-31 23:59:59");
    EXPECT_TRUE(ranking.counts.empty());
    ASSERT_EQ(ranking.rankings.size(), 1u);
    EXPECT_EQ(ranking.rankings[0].leading, 4);
}

TEST(CatalogueRecords, FollowCountReplyParses) {
    const auto amount =
        testing_support::ReadJson<Models::FocusAmount>(R"({"Amount":1287,"HasAttention":true,"Trend":"up"})");
    EXPECT_EQ(amount.Amount, 1287);
    EXPECT_TRUE(amount.HasAttention);
}

}  // namespace
