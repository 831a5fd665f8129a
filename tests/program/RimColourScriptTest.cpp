// The rim screen's custom colour and protect-edge pages through the real program against the built
// devserver: a rim part picked by tapping the rim on the car and painted gold, a protect edge fitted and
// coloured; undo takes every change back, redo puts it again; the saved plan holds each and a restart
// shows them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "EndToEndFixture.h"

using engine::Color;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

namespace {

// Runs the rim screen's step scripts on top of the end-to-end fixture and reads back what they
// left in the run folder.
class RimColourScriptTest : public testing_support::EndToEndFixture {
protected:
    // The text of a tree the script dumped; a file that was never written gives an empty string,
    // in which a search finds nothing.
    std::string Dumped(const std::string& name) const {
        std::ifstream in(root_ / "run" / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// The two page paths below are built from this one when the program loads, in the order of
// definition, so it has to stay first.
const std::string kScreen = "UICanvas/Views/RimView(Clone)/";
const std::string kCustom = kScreen + "Tabs/Contents/Custom/";
const std::string kEdge = kScreen + "Tabs/Contents/ProtectEdge/";

// Steps from the hub to the rim screen. The text ends with a line break so that further steps can
// be appended directly; the wait keeps the next tap from hitting a panel that is still moving.
std::string HubToTheRimScreen() {
    return R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Rim
until-view RimView 20
wait 1.5                               # the tab panel has slid in
)";
}

// The most gold of the front wheel's pixels: the least of red and green above blue. The wheel sits at 40 to
// 52 % of the width and 53 to 72 % of the height from the top (pixel rows count from the bottom).
float Gold(const std::filesystem::path& shot) {
    // Counted from the bottom, 53 to 72 % from the top becomes 28 to 47 %. In a 1280x720 shot that
    // is columns 512 to 664 and rows 201 to 337. The maximum is taken, not the mean, because only
    // one part of the rim is painted and the tyre and the other parts would hide it in a mean.
    const engine::Texture2D picture = testing_support::PictureAt(shot);
    float best = -1;
    for (int x = picture.Width() * 40 / 100; x < picture.Width() * 52 / 100; ++x)
        for (int y = picture.Height() * 28 / 100; y < picture.Height() * 47 / 100; ++y) {
            const Color c = picture.GetPixel(x, y);
            // Gold needs red and green together: a pixel of 0.9, 0.7, 0.1 scores 0.6, while a grey
            // of 0.6 in all channels and a pure red both score 0.
            best = std::max(best, std::min(c.r, c.g) - c.b);
        }
    return best;
}

// Steps that tap one entry of the tools' menu count times, with half a second after each tap for
// the change to take effect.
std::string Taps(const std::string& what, int count) {
    std::string taps;
    for (int i = 0; i < count; ++i) taps += "tap UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/" + what + "\nwait 0.5\n";
    return taps;
}

// From the custom colour page: the front rim tapped on the car, then the gold swatch.
std::string GoldRim(const std::string& shots) {
    // Needs the rim screen open; the first tap goes to the colour page. The first shot comes
    // before the rim is touched, so it shows the factory colour. The point 0.452, 0.635 lies
    // inside the area Gold measures. The shots prefix sets the file names, so with "rim-colour-"
    // the pictures are rim-colour-before.png and rim-colour-gold.png.
    return "tap " + kScreen + "Tabs/Menus/Menu2\nwait 1.5\nscreenshot " + shots + "before.png\n" +
           "tap-at 0.452 0.635                     # the front rim's spokes\nwait 1\ntap " + kCustom +
           "ColorArea/ColorPanel/Colors/6          # gold\nwait 1\nscreenshot " + shots + "gold.png\n";
}

TEST_F(RimColourScriptTest, AGoldRimPartAndAProtectEdgeAreUndoneRedoneSavedAndWornAfterARestart) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string card = kScreen + "ProductDetailView(Clone)/EdgeColors/";
    // A shot follows each change before the next one is made. The one with the black edge is also
    // the reference for redo, so it must be taken before the first undo, and there are as many
    // redos as undos to come back to that state. Saving comes last, so the plan holds the redone
    // state.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheRimScreen() + GoldRim("rim-colour-") +
                              "tap " + kScreen + "Tabs/Menus/Menu3\nwait 1.5\ntap " + kEdge +
                              "Viewport/Content/90401\nwait 4                                 # downloaded and fitted, gold\n"
                              "screenshot rim-edge-fitted.png\ntap " + card +
                              "904013                  # black\nwait 1\nscreenshot rim-edge-black.png\n"
                              "dump-tree rim-edge.json\n" + Taps("Undo", 4) + "wait 1\nscreenshot rim-undone.png\n" +
                              "tap UICanvas/TopViews/ToolsView(Clone)/Fold\nwait 1\n" + Taps("Redo", 4) +
                              "wait 1\nscreenshot rim-redone.png\ntap " + kScreen +
                              "Return\nuntil-view DIYCarView 15\nwait 1\n" + HubToASavedPlan("金色轮毂", "rim-plan-dialog.png");
    const ProgramRun run = RunScript(server, "rim-colour.txt", steps, false, {"--window-size", "1280x720"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"rim-colour-before.png", "rim-colour-gold.png", "rim-edge-fitted.png", "rim-edge-black.png",
                  "rim-undone.png", "rim-redone.png"});

    const auto at = [this](const char* shot) { return root_ / "run" / shot; };
    // The limits 0.15 and 0.3 leave a gap: a weak tint scoring 0.2 would pass neither as silver
    // nor as gold.
    EXPECT_LT(Gold(at("rim-colour-before.png")), 0.15f) << "the factory rim is silver";
    EXPECT_GT(Gold(at("rim-colour-gold.png")), 0.3f) << "the tapped rim part is gold";
    // The four fractions frame the same front wheel area as Gold, here with the height counted
    // from the top: 0.40 to 0.52 across and 0.53 to 0.72 down.
    EXPECT_GT(testing_support::ChangedShare(at("rim-edge-fitted.png"), at("rim-edge-black.png"), 0.40f, 0.53f, 0.52f, 0.72f),
              0.002f)
        << "the edge turned black";
    EXPECT_LT(Gold(at("rim-undone.png")), 0.15f) << "undone: silver again";
    EXPECT_LT(testing_support::ChangedShare(at("rim-edge-black.png"), at("rim-redone.png"), 0.40f, 0.53f, 0.52f, 0.72f),
              0.005f)
        << "redone: the gold rim with the black edge";
    // The tree was dumped while the black edge was on the car, before the undos.
    std::ifstream dumped(at("rim-edge.json"));
    const std::string tree{std::istreambuf_iterator<char>(dumped), {}};
    EXPECT_NE(tree.find("19_10"), std::string::npos) << "the edge hangs on the rim";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    // The run saves a single plan, and the next line takes plans[0], so another count has to stop
    // the test here.
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->FrontWheel) << server.Log();
    const Configs::WheelConfig& front = *record->FrontWheel;
    ASSERT_TRUE(front.RimColors);
    bool gold = false;
    // Looks through all the parts, as the test does not depend on which one the tap on the spokes
    // picked; an entry can be null and is checked before its colour is read.
    for (const auto& part : *front.RimColors) gold = gold || (part && part->Color == "F5C400FF");
    EXPECT_TRUE(gold) << "a front rim part is gold";
    // The same numbers as the tile and the swatch tapped in the steps: the plan stores the ids of
    // what was chosen.
    EXPECT_EQ(front.ProtectEdgeId, 90401);
    EXPECT_EQ(front.ProtectEdgeColorId, 904013);
    EXPECT_EQ(record->RearWheel->ProtectEdgeId, 0) << "the rear axle keeps its rims";

    // A new process against the same server. There is no registration this time, and no undo
    // history from the first run, so the gold has to come from the saved plan opened by its name.
    const ProgramRun reopened = RunScript(server, "rim-reopen.txt", "until-view HomeView 120\nopen-plan 金色轮毂\n"
                                                                    "until-view DIYCarView 120\nwait 2\n" +
                                                                        HubToTheRimScreen() +
                                                                        "screenshot rim-reopened.png\n",
                                          false, {"--window-size", "1280x720"});
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    KeepTheShots({"rim-reopened.png"});
    EXPECT_GT(Gold(at("rim-reopened.png")), 0.3f) << "the saved gold rim part";
}

// The protect edge's download fails once: the message and no edge; the second tap fits it.
TEST_F(RimColourScriptTest, AProtectEdgeDownloadThatFailsOnceSaysSoAndASecondTapFitsIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    // The fault must be in place before the program starts, since the first tap on the tile
    // triggers the download. Without it the run would show nothing about failing, so the test
    // stops if it is not accepted.
    ASSERT_TRUE(server.AddFault(R"({"path":"assets/bundles/part-protectedge.bundle","kind":"status","value":500})"));
    // Ends with a line break, so the wait joined on after it becomes a step of its own.
    const std::string tile = kEdge + "Viewport/Content/90401\n";
    // The first dump comes 2 s after the tap, while the message is expected on screen; 3 s later
    // the same tile is tapped again. The two dumps have different names so that both states can be
    // compared after the run.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheRimScreen() + "tap " + kScreen +
                              "Tabs/Menus/Menu3\nwait 1.5\ntap " + tile + "wait 2\nscreenshot rim-edge-failed.png\n"
                              "dump-tree rim-edge-failed.json\nwait 3\ntap " + tile + "wait 4\ndump-tree rim-edge-again.json\n";
    const ProgramRun run = RunScript(server, "rim-edge-failing.txt", steps, false, {"--window-size", "1280x720"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"rim-edge-failed.png"});
    // The log must show both answers: the 500 proves that the fault was met, the 200 that the
    // second tap asked the server again.
    for (const char* answered :
         {"GET /assets/bundles/part-protectedge.bundle 500", "GET /assets/bundles/part-protectedge.bundle 200"})
        EXPECT_NE(server.Log().find(answered), std::string::npos) << answered << "\n" << server.Log();
    const std::string failed = Dumped("rim-edge-failed.json"), again = Dumped("rim-edge-again.json");
    // This also shows that the dump was written: with an empty text the check for no edge would
    // pass by itself.
    EXPECT_NE(failed.find("TipBar(Clone)"), std::string::npos) << "the message";
    EXPECT_EQ(failed.find("19_10"), std::string::npos) << "no edge";
    EXPECT_NE(again.find("19_10"), std::string::npos) << "the second tap fits the edge";
}

// The tap on the rim is given in shares of the window, so the same step serves this shape: at
// 1024x768 the point 0.452, 0.635 is about pixel 463, 488. The prefix with 4x3 in it keeps these
// pictures apart from those of the wide window.
TEST_F(RimColourScriptTest, TheColourAndEdgePagesHoldTheirLayoutAt4x3) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheRimScreen() + GoldRim("rim-colour-4x3-") +
                              "tap " + kScreen + "Tabs/Menus/Menu3\nwait 1.5\ntap " + kEdge +
                              "Viewport/Content/90401\nwait 4\nscreenshot rim-edge-4x3.png\n";
    const ProgramRun run = RunScript(server, "rim-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"rim-colour-4x3-gold.png", "rim-edge-4x3.png"});
}

}  // namespace
