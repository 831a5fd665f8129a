// The recommended plans screen over the loaded car: each public plan applied is one step of the hub's
// history, whose undo brings back the content before it (car, plan record and the viewed plan's id)
// and whose redo applies the plan again; the plan applied last, chosen again, changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Helper/PlanHelper.h"
#include "support/PartScreenFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Plan/RecommendView.h"
#include "engine/Engine.h"
#include "engine/Json.h"

using namespace engine;
using testing_support::ApiServer;

namespace {

// A public plan's record painting the body shell and bonnet.
std::string Painted(const char* colour) {
    std::string parts;
    for (const char* part : {"body_shell", "hood_front"})
        parts += std::string(parts.empty() ? "" : ",") + R"({"PartialId":")" + part + R"(","Color":")" + colour +
                 R"(","MatCode":"gaoguang","BrandId":-1,"ColorId":-1,"Original":false})";
    return R"({"Timestamp":"20261201000000","PartialsColor":[)" + parts + "]}";
}

class RecommendViewTest : public paint_test::PartScreenFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        LoadCarWithProducts({});
        PlanHelper::SetData(CarHelper::Config());
        PlanHelper::Info = std::make_shared<Models::PlanItem>();
        PlanHelper::Info->Id = -1;
        PlanHelper::Info->CarId = 30;
        server.Handle("Api/Plans/GetPublicPlanItems",
                      ApiServer::Envelope(0, "", R"({"Count":2,"Items":[{"Id":61,"Guid":"pub-61","Name":"蓝"},)"
                                                 R"({"Id":62,"Guid":"pub-62","Name":"绿"}]})"));
        ASSERT_TRUE(UIManager::Show("RecommendView"));
        view = UIManager::GetView<RecommendView>();
        ASSERT_TRUE(view);
        ASSERT_TRUE(RunUntil([this] { return view->filteredPlans.size() == 2; }));
    }

    // Applies entry index with its detail and record served, and waits for the car.
    void Apply(int index, const char* colour) {
        const int id = 61 + index;
        server.Handle("Api/Plans/GetPublicPlanDetail",
                      ApiServer::Envelope(0, "", R"({"Id":)" + std::to_string(id) + R"(,"Likes":"4","Liked":false})"));
        server.Handle("Api/Plans/GetPublicPlan", ApiServer::Envelope(0, "", Painted(colour)));
        view->SelectedRecommendItem(index);
        ASSERT_TRUE(RunUntil([id] { return PlanHelper::RecommendPlanId == id; }));
        Settle();
    }
    void Settle() override {
        Frames(3);
        ASSERT_TRUE(RunUntil([] { return CarHelper::Initialized(); }));
        Frames(2);
    }

    struct State {
        Rgba8 shell, bonnet;
        std::string plan;
        int viewed = 0;
        bool operator==(const State&) const = default;
    };
    static State Now() {
        return {Colour("body_shell"), Colour("hood_front"), json::ToJson(*PlanHelper::Data()),
                PlanHelper::RecommendPlanId};
    }

    RecommendView* view = nullptr;
};

TEST_F(RecommendViewTest, EachPlanAppliedIsOneHubStepThatUndoAndRedoTakeBackAndApplyAgain) {
    const State factory = Now();
    Apply(0, "1E5AC8FF");
    const State blue = Now();
    EXPECT_GT(blue.shell.b, blue.shell.r + 100) << "the body in the plan's blue";
    EXPECT_EQ(blue.bonnet, blue.shell);
    EXPECT_EQ(blue.viewed, 61);
    Apply(1, "1E9664FF");
    const State green = Now();
    EXPECT_GT(green.shell.g, green.shell.r + 80) << "the body in the plan's green";
    EXPECT_EQ(PlanHelper::Data()->PartialsColor->size(), 2u) << "the record is the plan's, not merged";

    // Back on the hub, its history holds the two applications.
    bar->SwitchUndoRedoSystem(true);
    struct Row {
        const char* what;
        std::function<void()> act;
        const State& expected;
    };
    const std::vector<Row> rows = {
        {"undo the green plan", [this] { Undo(); }, blue},
        {"undo the blue plan", [this] { Undo(); }, factory},
        {"undo on an empty history", [this] { Undo(); }, factory},
        {"redo the blue plan", [this] { Redo(); }, blue},
        {"redo the green plan", [this] { Redo(); }, green},
        {"the green plan's cell again", [this] { view->SelectedRecommendItem(1); Settle(); }, green},
        {"undo after it: the blue plan, as nothing was recorded", [this] { Undo(); }, blue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        const State now = Now();
        EXPECT_EQ(now.shell, row.expected.shell);
        EXPECT_EQ(now.bonnet, row.expected.bonnet);
        EXPECT_EQ(now.plan, row.expected.plan);
        EXPECT_EQ(now.viewed, row.expected.viewed);
    }
}

}  // namespace
