// The tyre lettering editor through the real program against the built devserver: from the hub's wheel
// group into the add-ons screen, a word picked from the lettering catalogue lands on the front tyres,
// is turned by its ring and recoloured, and the saved plan keeps it after a restart; a picture whose
// download fails once says so and takes a second tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "DevServerProcess.h"
#include "EndToEndFixture.h"
#include "ProgramRun.h"

using testing_support::ChangedShare;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

namespace {

constexpr const char* kScreen = "UICanvas/Views/WheelAddOnsView(Clone)/";

class TyreLetteringScriptTest : public testing_support::EndToEndFixture {
protected:
    static std::string Tap(const std::string& path) { return "tap " + std::string(kScreen) + path + "\n"; }
    // From the hub into the add-ons screen with the lettering category open and its thumbnails in.
    static std::string HubToTheLettering(const std::string& shot) {
        return R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/AddOns
until-view WheelAddOnsView 10
wait 1.5                               # the tab panel has slid in
screenshot )" + shot + "\n" +
               Tap("Tabs/Contents/TireWord/Tiles/12") +
               "wait 15                                # thumbnails downloaded: a tile still loading takes no tap\n";
    }
    // The front tyre in the view that frames the front axle from the car's left.
    static float TyreChange(const std::filesystem::path& a, const std::filesystem::path& b) {
        return ChangedShare(a, b, 0.42f, 0.38f, 0.58f, 0.65f);
    }
};

TEST_F(TyreLetteringScriptTest, ALetteringPlacedTurnedAndColouredIsKeptInTheSavedPlan) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // The pick frames the front axle from the car's left: the front wheel's centre sits at (0.5, 0.52)
    // of the window and the new word's ring at the top of its tyre; dragged straight left of the
    // wheel the word turns to 90 degrees.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheLettering("lettering-empty.png") +
                              "screenshot lettering-catalogue.png\n" + Tap("TireWordPanel/Pages/Content/1/300") +
                              R"(wait 2
screenshot lettering-placed.png
drag 0.5 0.41 0.38 0.52 1
wait 1
)" + Tap("TireWord/ColorPanel/Panel/Colors/9") +
                              "wait 1\nscreenshot lettering-turned.png\n" + Tap("Return") +
                              "until-view DIYCarView 10\nwait 1.5\n" +
                              HubToASavedPlan("轮胎字街车", "lettering-plan-dialog.png");
    const ProgramRun run = RunScript(server, "lettering.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"lettering-empty.png", "lettering-catalogue.png", "lettering-placed.png", "lettering-turned.png"});

    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    EXPECT_GT(TyreChange(shot("lettering-empty.png"), shot("lettering-placed.png")), 0.005f) << "the word is on the tyre";
    EXPECT_GT(TyreChange(shot("lettering-placed.png"), shot("lettering-turned.png")), 0.02f) << "turned and recoloured";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->FrontWheel && record->FrontWheel->Tire && record->FrontWheel->Tire->TireWords)
        << server.Log();
    ASSERT_EQ(record->FrontWheel->Tire->TireWords->size(), 1u);
    const Configs::TireWordConfig& word = *(*record->FrontWheel->Tire->TireWords)[0];
    EXPECT_EQ(word.Id, 300);
    EXPECT_NEAR(word.Angle, 90, 12) << "turned to the left of the wheel";
    EXPECT_EQ(word.Material, "yaguang");
    const engine::Color colour = word.Color;
    EXPECT_GT(colour.b, colour.r + 0.3f) << "recoloured";
    EXPECT_TRUE(!record->RearWheel->Tire || !record->RearWheel->Tire->TireWords ||
                record->RearWheel->Tire->TireWords->empty())
        << "the rear tyres keep no lettering";

    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 轮胎字街车
until-view DIYCarView 120
wait 2
tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/AddOns
until-view WheelAddOnsView 10
wait 2
tap UICanvas/Views/WheelAddOnsView(Clone)/TireWord/Tools/View
wait 2                                 # framed on the front axle from the left, as the pick framed it
screenshot lettering-reopened.png
)",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    KeepTheShots({"lettering-reopened.png"});
    EXPECT_LT(TyreChange(shot("lettering-turned.png"), shot("lettering-reopened.png")), 0.02f)
        << "the reopened car wears the turned blue word where it was";
}

// At 4:3 the lettering picture's download fails once: the message, no layer; a second tap adds it.
TEST_F(TyreLetteringScriptTest, APictureThatFailsToDownloadOnceSaysSoAndASecondTapAddsIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    ASSERT_TRUE(
        server.AddFault(R"({"path":"assets/pictures/tyre-lettering/301.png","kind":"status","value":500})"));
    const std::string tile = "TireWordPanel/Pages/Content/1/301";
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheLettering("lettering-4x3-empty.png") +
                              "screenshot lettering-4x3-catalogue.png\n" + Tap(tile) +
                              "wait 1\nscreenshot lettering-4x3-failed.png\nwait 3\n" + Tap(tile) +
                              "wait 2\nscreenshot lettering-4x3-placed.png\n";
    const ProgramRun run = RunScript(server, "failing.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"lettering-4x3-catalogue.png", "lettering-4x3-failed.png", "lettering-4x3-placed.png"});
    for (const char* answered : {"GET /assets/pictures/tyre-lettering/301.png 500",
                                 "GET /assets/pictures/tyre-lettering/301.png 200"})
        EXPECT_NE(server.Log().find(answered), std::string::npos) << answered << "\n" << server.Log();
    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    EXPECT_GT(ChangedShare(shot("lettering-4x3-catalogue.png"), shot("lettering-4x3-failed.png"), 0.42f, 0.47f, 0.58f,
                           0.55f),
              0.02f)
        << "the toast over the catalogue";
    EXPECT_GT(ChangedShare(shot("lettering-4x3-catalogue.png"), shot("lettering-4x3-placed.png")), 0.05f)
        << "the second tap added the layer and opened its colour panel";
}

}  // namespace
