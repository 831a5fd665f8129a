// The exhaust screen reached from the hub: an exhaust kit fitted, its sound previewed, the choice
// undone and redone and saved with the plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EndToEndFixture.h"

using engine::Color;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

namespace {

class ExhaustScriptTest : public testing_support::EndToEndFixture {};

const std::string kScreen = "UICanvas/Views/ExhaustPipeView(Clone)/";
// The section panel sits beside the kit's product card.
const std::string kSections = kScreen + "ProductDetailView(Clone)/Parts/";
const std::string kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";

// From the hub into the exhaust screen, which turns the car to show its tail.
std::string HubToTheExhaustScreen() {
    return R"(tap UICanvas/TopViews/OperationPromptView(Clone)/Close
tap UICanvas/Views/DIYCarView(Clone)/Menus/Performance
tap UICanvas/Views/DIYCarView(Clone)/Menus/PerformanceSub/Exhaust
until-view ExhaustPipeView 20
wait 1.5                                # the bottom bar has slid in
)";
}

// The first variant of each section: a whole combination, whose sounds are offered.
const std::string kWholeCombination =
    "tap " + kSections + "HeadSection/Content/Item0\ntap " + kSections + "FrontSection/Content/Item0\ntap " +
    kSections + "MidSection/Content/Item0\ntap " + kSections + "TailSection/Content/Item0\nwait 1\n";

float Blueness(const Color& c) { return c.b - (c.r + c.g) / 2; }

// The valve exhaust's blue pipes show on both sides of the picture's middle, the tail pipes with the
// silencer between them (the camera looks at the car's tail from behind): no panel covers a side.
void ExpectBothTailPipesShow(const std::filesystem::path& shot) {
    const engine::Texture2D picture = testing_support::PictureAt(shot);
    int left = 0, right = 0;
    for (int y = picture.Height() / 20; y < picture.Height() / 2; ++y)  // rows from the bottom
        for (int x = picture.Width() / 5; x < picture.Width() * 4 / 5; ++x)
            if (Blueness(picture.GetPixel(x, y)) > 0.2f) ++(x < picture.Width() / 2 ? left : right);
    const int enough = picture.Width() * picture.Height() / 400;
    EXPECT_GT(left, enough) << shot;
    EXPECT_GT(right, enough) << shot;
    EXPECT_GT(right, left * 2 / 3) << shot;
    EXPECT_GT(left, right * 2 / 3) << shot;
}

TEST_F(ExhaustScriptTest, AnExhaustFittedOnItsScreenSoundsIsUndoneRedoneAndKeptInThePlan) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheExhaustScreen() +
                              "screenshot exhaust-factory.png\ntap " + kScreen + R"(Bottom/List/Content/0
wait 3                                  # downloaded and fitted
screenshot exhaust-fitted.png
)" + kWholeCombination + "tap " +
                              kScreen + R"(Bottom/CurrentAudio/ValveOn/Hotkey/Key1
wait 2                                  # fetched, decoded and playing
screenshot exhaust-sound.png
tap )" + kTools + R"(Undo
wait 1
screenshot exhaust-undone.png
tap UICanvas/TopViews/ToolsView(Clone)/Fold
wait 1
tap )" + kTools + R"(Redo
wait 1.5
screenshot exhaust-redone.png
tap )" + kScreen + R"(Return
until-view DIYCarView 10
wait 1
)" + HubToASavedPlan("声浪街车", "exhaust-plan-dialog.png");
    const ProgramRun run = RunScript(server, "exhaust.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"exhaust-factory.png", "exhaust-fitted.png", "exhaust-sound.png"});
    ExpectBothTailPipesShow(root_ / "run" / "exhaust-sound.png");

    // The valve exhaust's blue tail pipes stand out at the rear once its sections are chosen; the grey factory
    // pipes before and once the choice is undone. Redone, the kit and its card are back, with no section
    // chosen.
    const auto tips = [this](const char* shot) {
        const engine::Texture2D picture = testing_support::PictureAt(root_ / "run" / shot);
        float best = -1;
        for (int x = picture.Width() * 2 / 5; x < picture.Width() * 49 / 50; ++x)
            for (int y = picture.Height() / 5; y < picture.Height() * 3 / 5; ++y)
                best = std::max(best, Blueness(picture.GetPixel(x, y)));
        return best;
    };
    EXPECT_GT(tips("exhaust-sound.png"), 0.2f);
    EXPECT_LT(tips("exhaust-factory.png"), 0.12f);
    EXPECT_LT(tips("exhaust-undone.png"), 0.12f);
    const auto card = [this](const char* a, const char* b) {
        return testing_support::ChangedShare(root_ / "run" / a, root_ / "run" / b, 0.02f, 0.2f, 0.2f, 0.65f);
    };
    EXPECT_GT(card("exhaust-fitted.png", "exhaust-undone.png"), 0.2f) << "undone: no card";
    EXPECT_LT(card("exhaust-fitted.png", "exhaust-redone.png"), 0.05f) << "redone: the card again";

    // The sound went through the asset cache, decoded, to the mixer.
    const std::string log = run.out + run.err;
    EXPECT_NE(log.find("Exhaust sound "), std::string::npos) << log.substr(0, 4000);
    EXPECT_NE(log.find("exhaust_valve-v8-1"), std::string::npos);
    EXPECT_NE(log.find("(132300 samples) plays from 1.500000 s"), std::string::npos) << "6 s at 22050 Hz";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->ExhaustConfig) << server.Log();
    EXPECT_EQ(record->ExhaustConfig->Id % 10, 7) << "the series' valve exhaust";
    EXPECT_EQ(record->ExhaustConfig->Engine, "V8");
}

TEST_F(ExhaustScriptTest, TheExhaustScreenHoldsItsLayoutAt4x3) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheExhaustScreen() + "tap " + kScreen +
                              R"(Bottom/List/Content/0
wait 3
screenshot exhaust-fitted-4x3.png
)" + kWholeCombination + "tap " +
                              kScreen + R"(Bottom/CurrentAudio/ValveOn/Hotkey/Key1
wait 2
screenshot exhaust-sound-4x3.png
)";
    const ProgramRun run = RunScript(server, "exhaust-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"exhaust-fitted-4x3.png", "exhaust-sound-4x3.png"});
    ExpectBothTailPipesShow(root_ / "run" / "exhaust-sound-4x3.png");
}

}  // namespace
