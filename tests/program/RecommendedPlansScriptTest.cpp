// The recommended plans screen reached by taps in the real program against the devserver: a public
// plan of the sample car applied (its paint on the car), liked (the devserver counts the like),
// undone and redone in the hub with Ctrl+Z and Ctrl+Y (the factory paint back, then the plan's), and the filter narrowing the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "DevServerProcess.h"
#include "EndToEndFixture.h"
#include "ProgramRun.h"
#include "Web/Helper/APIHelper.h"

using engine::Color;
using testing_support::DevServerProcess;
using testing_support::PictureAt;
using testing_support::ProgramRun;

namespace {

constexpr const char* kView = "UICanvas/Views/RecommendView(Clone)/";
constexpr int kSampleCar = 1011;

class RecommendedPlansScriptTest : public testing_support::EndToEndFixture {
protected:
    // The sample car's public plans as the devserver lists them.
    std::vector<Models::PublicPlanItem> PublicPlans(const DevServerProcess& server) {
        Bind(server, "device-recommend-check");
        std::optional<Models::PublicPlan> page;
        std::optional<HTTPStatus> status;
        APIHelper::GetPublicPlanItems(kSampleCar, 0, -1, "", 1, 50, 2.0f, "",
                                      [&](std::optional<Models::PublicPlan> p, HTTPStatus s) {
                                          page = std::move(p);
                                          status = s;
                                      });
        EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
        return page ? page->Items : std::vector<Models::PublicPlanItem>{};
    }
    // A public plan's detail as the devserver gives it.
    std::optional<Models::PublicPlanDetail> Detail(const std::string& guid) {
        std::optional<Models::PublicPlanDetail> detail;
        std::optional<HTTPStatus> status;
        APIHelper::GetPublicPlanDetail(guid, [&](std::optional<Models::PublicPlanDetail> d, HTTPStatus s) {
            detail = std::move(d);
            status = s;
        });
        EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
        return detail;
    }
    // The share of a shot's pixels in its middle (half its width, a third of its height) of that colour.
    float ShareOf(const char* shot, const std::function<bool(const Color&)>& colour) const {
        const engine::Texture2D picture = PictureAt(root_ / "run" / shot);
        int hits = 0, all = 0;
        for (int y = picture.Height() / 3; y < 2 * picture.Height() / 3; ++y)
            for (int x = picture.Width() / 4; x < 3 * picture.Width() / 4; ++x, ++all) hits += colour(picture.GetPixel(x, y));
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
    }
    float BlueShare(const char* shot) const {
        return ShareOf(shot, [](const Color& c) { return c.b - std::max(c.r, c.g) > 0.1f; });
    }
    float RedShare(const char* shot) const {
        return ShareOf(shot, [](const Color& c) { return c.r > 0.25f && c.r > 2 * c.g && c.r > 2 * c.b; });
    }
};

TEST_F(RecommendedPlansScriptTest, APublicPlanIsAppliedLikedAndUndoneFromTheHub) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::vector<Models::PublicPlanItem> plans = PublicPlans(server);
    ASSERT_EQ(plans.size(), 3u) << server.Log();
    const auto blue = std::find_if(plans.begin(), plans.end(),
                                   [](const Models::PublicPlanItem& p) { return p.Name == "极光蓝街车"; });
    ASSERT_NE(blue, plans.end());
    const std::optional<Models::PublicPlanDetail> before = Detail(blue->Guid);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Likes, "2") << "two sample authors like it";

    const std::string view = kView;
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Recommend
until-view RecommendView 20
wait 4                                 # the list arrived, the covers downloaded and faded in
dump-tree list.json
screenshot recommend-list.png
tap )" + view + "RecommendList/Scroll/Content/" +
                              std::to_string(blue->Id) + R"(
wait 6                                 # the list slid away, the car rebuilt from the plan's content
screenshot recommend-applied.png
tap )" + view + R"(LeftMenu/Details/Shown
wait 1
tap )" + view + R"(LeftMenu/Like
wait 2
dump-tree liked.json
screenshot recommend-liked.png
tap )" + view + R"(RecommendList/Top/More
wait 1
tap )" + view + R"(RecommendList/Top/Filter
wait 1
tap )" + view + R"(FilterList/Content/Scroll View/Viewport/Content/Series/2
wait 0.5
screenshot recommend-filter.png
tap )" + view + R"(FilterList/Content/OK
wait 2
dump-tree filtered.json
tap )" + view + R"(TopMenu/LeftJustify/Return
until-view DIYCarView 20
wait 2
screenshot recommend-hub.png
key Ctrl+Z                             # the hub's history: its tool bar shows no undo button
wait 5                                 # the car rebuilt from the plan before
screenshot recommend-undone.png
key Ctrl+Y
wait 5
screenshot recommend-redone.png
)";
    const ProgramRun run = RunScript(server, "recommend.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"recommend-list.png", "recommend-applied.png", "recommend-liked.png", "recommend-filter.png",
                  "recommend-undone.png"});

    // Every public plan of the car has its cell; the like control shows with a session.
    const std::string list = Dumped("list.json");
    for (const Models::PublicPlanItem& plan : plans)
        EXPECT_TRUE(ActiveInDump(list, "Scroll/Content/" + std::to_string(plan.Id))) << plan.Name;
    EXPECT_TRUE(ActiveInDump(Dumped("liked.json"), "RecommendView(Clone)/LeftMenu/Like"));
    // The series "竞技" (2) keeps its one plan, "曜石黑赛道".
    const std::string filtered = Dumped("filtered.json");
    for (const Models::PublicPlanItem& plan : plans)
        EXPECT_EQ(ActiveInDump(filtered, "Scroll/Content/" + std::to_string(plan.Id)), plan.Name == "曜石黑赛道") << plan.Name;

    // The blue plan painted the red sample car blue; the hub's undo brought the red back, redo the blue.
    EXPECT_GT(RedShare("recommend-list.png") + RedShare("recommend-hub.png"), 0.0f);
    EXPECT_GT(BlueShare("recommend-applied.png"), 0.03f) << "the plan's paint";
    EXPECT_GT(BlueShare("recommend-hub.png"), 0.03f) << "kept on the way back to the hub";
    EXPECT_LT(BlueShare("recommend-undone.png"), 0.005f) << "undone";
    EXPECT_GT(RedShare("recommend-undone.png"), 0.03f) << "the factory red back";
    EXPECT_GT(BlueShare("recommend-redone.png"), 0.03f) << "redone";

    // The devserver counts the user's like.
    const std::optional<Models::PublicPlanDetail> after = Detail(blue->Guid);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Likes, "3");
}

TEST_F(RecommendedPlansScriptTest, TheListTheDetailsAndTheFilterAtTheClassicWindowShape) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::vector<Models::PublicPlanItem> plans = PublicPlans(server);
    ASSERT_FALSE(plans.empty());
    const std::string view = kView;
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Recommend
until-view RecommendView 20
wait 4
screenshot recommend-list-4x3.png
tap )" + view + "RecommendList/Scroll/Content/" +
                              std::to_string(plans.front().Id) + R"(
wait 6
tap )" + view + R"(LeftMenu/Details/Shown
wait 1
screenshot recommend-details-4x3.png
tap )" + view + R"(RecommendList/Top/More
wait 1
tap )" + view + R"(RecommendList/Top/Filter
wait 1
tap )" + view + R"(FilterList/Content/Scroll View/Viewport/Content/Series/1
wait 0.5
screenshot recommend-filter-4x3.png
)";
    const ProgramRun run = RunScript(server, "recommend-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"recommend-list-4x3.png", "recommend-details-4x3.png", "recommend-filter-4x3.png"});
}

}  // namespace
