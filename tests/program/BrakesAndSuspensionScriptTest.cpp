// The brake and suspension screens through the real program against the built devserver, reached from
// the hub by taps: a bigger disc on the front, a red six-piston caliper, blue disc closures, and the car
// 3 cm lower on a suspension product. Undo takes every change back and redo puts it again; the saved plan
// holds each choice, and the plan reopened after a restart wears them. A caliper download that fails once
// shows its message and a second tap fits it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "DevServerProcess.h"
#include "EndToEndFixture.h"

using testing_support::ChangedShare;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

namespace {

// Globals in one file are initialised in the order they are written, so these prefixes must stay
// above kToTheBrakes and kToTheCalipers, which are built from them. They are std::string so that +
// joins them to literals.
const std::string kBrake = "UICanvas/Views/BrakeView(Clone)/";
const std::string kShock = "UICanvas/Views/ShockView(Clone)/";
const std::string kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";
const std::string kRow = "Items(Clone)/Viewport/Content/";

// From the hub into the brake screen, and on to its caliper page with the featured row open.
const std::string kToTheBrakes = R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Performance
tap UICanvas/Views/DIYCarView(Clone)/Menus/PerformanceSub/Brake
until-view BrakeView 20
wait 1.5                               # the tab panel has slid in
)";
// Continues from the brake screen that kToTheBrakes leaves open and ends with a newline, so a test
// can add its next step directly.
const std::string kToTheCalipers = kToTheBrakes + "tap " + kBrake + R"(Tabs/Menus/Menu1
wait 1.5
tap )" + kBrake + R"(Tabs/Contents/Caliper/Style/Choice
wait 1
)";

// Reads the pictures and tree dumps of a run by name. Pictures show what changed on the car, dumps
// show which objects are active, and the saved plan covers what neither can show.
class BrakesAndSuspensionScriptTest : public testing_support::EndToEndFixture {
protected:
    // Serves dumps as well as pictures, as the script writes both into the run folder.
    std::filesystem::path Shot(const std::string& name) const { return root_ / "run" / name; }
    std::string Dumped(const std::string& dump) const {
        std::ifstream in(Shot(dump));
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The front wheel, left of the car's middle, where disc, caliper and closures show, above the tab panel.
    float WheelChange(const std::string& a, const std::string& b) const {
        // Fractions of the picture, from a near corner to a far one. The area leaves out the tab
        // panel, which looks different from page to page and would count as a change.
        return ChangedShare(Shot(a), Shot(b), 0.4f, 0.45f, 0.56f, 0.72f);
    }
};

TEST_F(BrakesAndSuspensionScriptTest, DiscCaliperClosuresAndRideHeightAreUndoneRedoneSavedAndReopened) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // Builds the same tap n times with a pause after each one: times("Undo", 2) gives "tap
    // .../Undo", "wait 1", "tap .../Undo", "wait 1", each on its own line.
    const auto times = [](const std::string& key, int n) {
        std::string taps;
        for (int i = 0; i < n; ++i) taps += "tap " + kTools + key + "\nwait 1\n";
        return taps;
    };
    // On the brake screen: the disc, its diameter step, the caliper with its first swatch, the part
    // switch and the closure colour.
    constexpr int kBrakeSteps = 6;
    // The caliper counts for two of the six steps, itself and its first swatch; the others are the
    // disc, the plus, the part switch and the closure colour. One constant drives undo and redo,
    // so both cover the same steps. Before each comparison shot the script returns to the page of
    // its counterpart: Menu0 for brakes-undone, as in brakes-before, and Menu2 for brakes-redone,
    // as in brakes-colour.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + kToTheBrakes + R"(screenshot brakes-before.png
tap )" + kBrake + R"(Tabs/Contents/BrakeDisc/Style/Choice
wait 1
tap )" + kBrake + "Tabs/Contents/BrakeDisc/" + kRow + R"(90303
wait 5                                 # downloaded and fitted: 370 mm
tap )" + kBrake + R"(Tabs/Contents/BrakeDisc/Size/Diameter/Plus
wait 1                                 # 380 mm
screenshot brakes-disc.png
tap )" + kBrake + R"(Tabs/Menus/Menu1
wait 1.5
tap )" + kBrake + R"(Tabs/Contents/Caliper/Style/Choice
wait 1
tap )" + kBrake + "Tabs/Contents/Caliper/" + kRow + R"(90202
wait 5                                 # fitted in its first colour, track red
screenshot brakes-caliper.png
tap )" + kBrake + R"(Tabs/Menus/Menu2
wait 1.5
tap )" + kBrake + R"(Tabs/Contents/Custom/Parts/Closure
wait 0.5
tap )" + kBrake + R"(Tabs/Contents/Custom/ColorArea/ColorPanel/Colors/11
wait 1
screenshot brakes-colour.png
)" + times("Undo", kBrakeSteps) + "tap " + kBrake + "Tabs/Menus/Menu0\nwait 1.5\nscreenshot brakes-undone.png\ntap " +
                              kBrake + "Tabs/Menus/Menu2\nwait 1.5\n" +
                              "tap UICanvas/TopViews/ToolsView(Clone)/Fold   # the whole tool column, with redo\nwait 1\n" +
                              times("Redo", kBrakeSteps) + "wait 1\nscreenshot brakes-redone.png\ntap " + kBrake + R"(Return
until-view DIYCarView 20
wait 1                                 # the hub's performance group is still open
tap UICanvas/Views/DIYCarView(Clone)/Menus/PerformanceSub/Suspension
until-view ShockView 20
wait 1.5
screenshot suspension-before.png
tap )" + kShock + R"(Contents/Products/Viewport/Content/1
wait 1.5                               # 3 cm lower on the coilovers
screenshot suspension-lower.png
dump-tree suspension-lower.json
)" + times("Undo", 1) + "wait 1\nscreenshot suspension-undone.png\n" +
                              "tap UICanvas/TopViews/ToolsView(Clone)/Fold   # a new screen folds the column\nwait 1\n" +
                              times("Redo", 1) +
                              "wait 1\nscreenshot suspension-redone.png\ntap " + kShock + R"(Menus/Menu1
wait 1.5
screenshot suspension-parameters.png
tap )" + kShock + R"(Return
until-view DIYCarView 20
wait 1
screenshot brakes-changed.png
)" + HubToASavedPlan("刹车悬挂", "brakes-plan-dialog.png");
    // The window size is fixed and must equal that of the reopening run below, since pictures from
    // the two runs are compared with each other.
    const ProgramRun run = RunScript(server, "brakes.txt", steps, false, {"--window-size", "1280x720"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"brakes-disc.png", "brakes-caliper.png", "brakes-colour.png", "suspension-before.png",
                  "suspension-lower.png", "suspension-parameters.png"});

    // A visible change must exceed 0.01 and an unchanged picture must stay below 0.005. The gap
    // between the bounds leaves room for small differences in drawing.
    EXPECT_GT(WheelChange("brakes-before.png", "brakes-caliper.png"), 0.01f) << "disc and caliper changed";
    EXPECT_LT(WheelChange("brakes-before.png", "brakes-undone.png"), 0.005f) << "undo took every brake change back";
    EXPECT_LT(WheelChange("brakes-colour.png", "brakes-redone.png"), 0.005f) << "redo put every brake change again";
    // A larger area than the wheel's, because a new ride height moves the whole body.
    const auto body = [this](const char* a, const char* b) {
        return ChangedShare(Shot(a), Shot(b), 0.3f, 0.25f, 0.85f, 0.7f);
    };
    EXPECT_GT(body("suspension-before.png", "suspension-lower.png"), 0.02f) << "the body went down";
    EXPECT_LT(body("suspension-before.png", "suspension-undone.png"), 0.005f) << "undo raised it again";
    EXPECT_LT(body("suspension-lower.png", "suspension-redone.png"), 0.005f) << "redo lowered it again";
    // The pattern expects "active" directly after "path" in the dump, so it depends on the order
    // in which the fields are written. Asking for true means that handles which exist but are
    // switched off do not pass.
    EXPECT_TRUE(std::regex_search(Dumped("suspension-lower.json"),
                                  std::regex(R"re("path":\s*"/?huatiao\(Clone\)/1/bizhendian",\s*"active":\s*true)re")))
        << "the adjustable coilovers show their handles";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    // Both wheels are checked here because each is dereferenced below; && stops at the first one
    // missing.
    ASSERT_TRUE(record && record->FrontWheel && record->RearWheel) << server.Log();
    const Configs::WheelConfig& front = *record->FrontWheel;
    ASSERT_TRUE(front.BrakeDisc && front.Caliper);
    // The tiles are named by product id, so the ids in the plan are those of the tiles tapped in
    // the script, 90303 and 90202.
    EXPECT_EQ(front.BrakeDisc->Id, 90303);
    // The disc is fitted at 370 and the single Plus tap adds 10, so 380 shows that the size step
    // was saved along with the disc.
    EXPECT_EQ(front.BrakeDisc->Size, 380) << "a plus step from 370 mm";
    EXPECT_EQ(front.Caliper->Id, 90202);
    ASSERT_TRUE(front.Caliper->Color);
    // No swatch was tapped for the caliper, so this is the first colour it was fitted with.
    EXPECT_EQ(front.Caliper->Color->Color, "D0202AFF");
    ASSERT_TRUE(front.BrakeDisc->ClosureColor) << "the closures' colour (hidden behind the spokes on the pictures)";
    // The closure colour was picked last, so a difference shows that it went to the closures and
    // did not repaint the caliper.
    EXPECT_NE(front.BrakeDisc->ClosureColor->Color, front.Caliper->Color->Color);
    EXPECT_EQ(record->ShockId, 1);
    // The suspension product lowers the car by 3 cm, stored as -3 on the front and the rear wheel
    // alike, unlike the brakes, which were changed at the front alone.
    EXPECT_EQ(front.ShockHeight, -3);
    EXPECT_EQ(record->RearWheel->ShockHeight, -3);
    // A plan with no rear caliper and one whose rear caliper has id 0 both count as untouched.
    EXPECT_EQ(record->RearWheel->Caliper ? record->RearWheel->Caliper->Id : 0, 0) << "the rear brakes are left alone";

    // Starts without registering, so it needs the login and the saved plan that the first run left
    // behind.
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 刹车悬挂
until-view DIYCarView 120
wait 2
screenshot brakes-reopened.png
)",
                                          false, {"--window-size", "1280x720"});
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    KeepTheShots({"brakes-reopened.png"});
    // Compares with brakes-changed, taken in the hub after both screens were left and before the
    // plan was saved. The bound is 0.02, looser than the 0.005 used for pictures taken within one
    // run.
    EXPECT_LT(ChangedShare(Shot("brakes-changed.png"), Shot("brakes-reopened.png"), 0.3f, 0.25f, 0.85f, 0.7f), 0.02f)
        << "the reopened car wears the brakes and the ride height";
}

TEST_F(BrakesAndSuspensionScriptTest, ACaliperDownloadThatFailsOnceShowsTheMessageAndASecondTapFitsIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    // The path names the bundle behind tile 90202. The fault is in place before the program
    // starts, so the first tap on that tile meets it.
    ASSERT_TRUE(server.AddFault(R"({"path":"assets/bundles/part-caliper-gold.bundle","kind":"status","value":500})"));
    // Kept in one variable because the script taps the same tile twice, first to fail and then to
    // fit.
    const std::string tile = kBrake + "Tabs/Contents/Caliper/" + kRow + "90202";
    // A dump follows each tap, so the state after the failure can be told from the state after the
    // second try.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + kToTheCalipers + "screenshot brakes-failing-before.png\ntap " +
                              tile + "\nwait 3\nscreenshot brakes-download-failed.png\ndump-tree brakes-failed.json\ntap " + tile +
                              "\nwait 5\nscreenshot brakes-failing-again.png\ndump-tree brakes-fitted.json\n";
    const ProgramRun run = RunScript(server, "failing.txt", steps, false, {"--window-size", "1280x720"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"brakes-download-failed.png"});
    // The 500 shows that the first download failed as planned, and the 200 that the second tap
    // sent a new request.
    for (const char* answered :
         {"GET /assets/bundles/part-caliper-gold.bundle 500", "GET /assets/bundles/part-caliper-gold.bundle 200"})
        EXPECT_NE(server.Log().find(answered), std::string::npos) << answered << "\n" << server.Log();
    EXPECT_NE(Dumped("brakes-failed.json").find("TipBar(Clone)"), std::string::npos) << "the failure's message";
    // Requires the card to be active, so a card that exists but is switched off does not count as
    // shown.
    const std::regex card(R"re("path":\s*"/?UICanvas/Views/BrakeView\(Clone\)/ProductDetailView\(Clone\)",\s*"active":\s*true)re");
    // The check above has already found TipBar(Clone) in this dump, so the card is not missing
    // merely because the file was empty.
    EXPECT_FALSE(std::regex_search(Dumped("brakes-failed.json"), card)) << "nothing fitted: no card";
    EXPECT_TRUE(std::regex_search(Dumped("brakes-fitted.json"), card)) << "the second tap fits it and shows its card";
}

// Both screens at 4:3: the disc page with its size controls beside the card, the colour page, and the
// suspension handles with the product card.
TEST_F(BrakesAndSuspensionScriptTest, TheScreensKeepTheirLayoutInAClassicWindow) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // Suspension is tapped without opening the Performance group again, since the group stays open
    // in the hub after the brake screen is left. Nothing is undone or saved here: the steps just
    // bring each page into view for its picture.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + kToTheBrakes + "tap " + kBrake + R"(Tabs/Contents/BrakeDisc/Style/Choice
wait 1
tap )" + kBrake + "Tabs/Contents/BrakeDisc/" + kRow + R"(90302
wait 5
screenshot brakes-4x3-disc.png
tap )" + kBrake + R"(Tabs/Menus/Menu2
wait 1.5
screenshot brakes-4x3-colour.png
tap )" + kBrake + R"(Return
until-view DIYCarView 20
wait 1
tap UICanvas/Views/DIYCarView(Clone)/Menus/PerformanceSub/Suspension
until-view ShockView 20
wait 1.5
tap )" + kShock + R"(Contents/Products/Viewport/Content/2
wait 1.5
screenshot suspension-4x3.png
)";
    // 1024 by 768 is 4:3, narrower than the 1280 by 720 of the other tests, so panels that lie
    // side by side have less room.
    const ProgramRun run = RunScript(server, "classic.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    // The test passes when the steps run through and the pictures are kept; it sets no bounds on
    // how they look.
    KeepTheShots({"brakes-4x3-disc.png", "brakes-4x3-colour.png", "suspension-4x3.png"});
}

}  // namespace
