// The optional-parts screen in runs of the built program against the devserver: reached from the
// hub by taps, a roof box and a spoiler fitted, the roof box taken off, undone and redone, the plan
// saved and reopened; and an option whose download fails once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "EndToEndFixture.h"

using namespace testing_support;

// Drives the optional-parts screen through scripts pasted together from text, then judges each run
// by its screenshots, its dumped object trees and, for the saved plan, the server's record. The
// helpers only return step text: nothing happens until RunScript plays the whole string, so the
// order of concatenation is the order of taps. File names written in the steps must match the ones
// read back under root_ / "run". Every test starts its own devserver and goes through
// RegisterAndOpenTheSampleCar before ToTheScreen.
class OptionalPartsScriptTest : public EndToEndFixture {
protected:
    // Both paths end in a slash, so an object name can follow directly. They are plain pointers,
    // so a + needs a std::string on one side.
    static constexpr const char* kScreen = "UICanvas/Views/OptionalView(Clone)/";
    static constexpr const char* kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";

    static std::string ToTheScreen() {
        return std::string(R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Exterior
tap UICanvas/Views/DIYCarView(Clone)/Menus/ExteriorSub/Optional
until-view OptionalView 10
wait 1.5                               # the bottom bar has slid in
)");
    }
    // Opens a part from the part list; its option row fades in and the camera turns to it.
    static std::string OpenPart(const std::string& part) {
        return "tap " + std::string(kScreen) + "Bottom/Partials/Viewport/Content/" + part + "\nwait 2\n";
    }
    // The option row belongs to the opened part, so OpenPart has to come first. The wait is text
    // because it goes straight into the script; the default leaves time for a download and the
    // fitting, while "None" gets by with 1.5.
    static std::string TapOption(const std::string& code, const char* seconds = "3") {
        return "tap " + std::string(kScreen) + "Bottom/Optionals(Clone)/Viewport/Content/" + code + "\nwait " +
               seconds + "\n";
    }
    static std::string BackToParts() { return "tap " + std::string(kScreen) + "Bottom/PartialsReturn\nwait 1\n"; }
    // A dump that cannot be opened reads as an empty string, in which Fitted finds nothing.
    std::string Tree(const char* name) const {
        std::ifstream in(root_ / "run" / name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // Whether the dumped scene has an object named so under the kit root.
    static bool Fitted(const std::string& tree, const std::string& part) {
        // The closing quote ends the path, so "rack_roof" matches kitroot/rack_roof" but neither a
        // longer name nor a child such as kitroot/rack_roof/x.
        return tree.find("kitroot/" + part + "\"") != std::string::npos;
    }
};

TEST_F(OptionalPartsScriptTest, ARoofBoxAndASpoilerAreFittedTakenOffUndoneRedoneAndKeptInThePlan) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // The before and after shots of a part are both taken with that part open, so the camera
    // stands the same and the difference is the part itself. The tool column is unfolded before
    // Redo is tapped. The plan is saved after the redo, with the roof box off.
    const std::string steps =
        RegisterAndOpenTheSampleCar(server) + ToTheScreen() + "screenshot optionals-parts.png\n" +
        OpenPart("rack_roof") + "screenshot optionals-roof-none.png\n" + TapOption("OptRoofBox") +
        "screenshot optionals-roof-box.png\n" + BackToParts() + OpenPart("wing_rear") +
        "screenshot optionals-wing-factory.png\n" + TapOption("OptSpoiler") + "screenshot optionals-spoiler.png\n" +
        "tap " + kScreen + "Materials/GlossBlack\nwait 1\nscreenshot optionals-spoiler-material.png\n" + BackToParts() +
        OpenPart("rack_roof") + TapOption("None", "1.5") +
        "screenshot optionals-roof-removed.png\ndump-tree removed.json\n" + "tap " + kTools +
        "Undo\nwait 1.5\ndump-tree undone.json\n" + "tap UICanvas/TopViews/ToolsView(Clone)/Fold\nwait 1\ntap " +
        kTools + "Redo\nwait 1.5\ndump-tree redone.json\nscreenshot optionals-redone.png\n" + "tap " + kScreen +
        "Return\nuntil-view DIYCarView 10\nwait 1\n" + HubToASavedPlan("选装街车", "optionals-plan-dialog.png");
    const ProgramRun run = RunScript(server, "optionals.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"optionals-parts.png", "optionals-roof-box.png", "optionals-spoiler-material.png",
                  "optionals-roof-removed.png"});

    const auto shots = root_ / "run";
    // The four fractions are left, top, right and bottom of the compared area: here 0.2 to 0.8
    // across and 0.15 to 0.6 down, of which over 0.5 % must change.
    EXPECT_GT(
        ChangedShare(shots / "optionals-roof-none.png", shots / "optionals-roof-box.png", 0.2f, 0.15f, 0.8f, 0.6f),
        0.005f)
        << "the roof box shows on the car";
    EXPECT_GT(
        ChangedShare(shots / "optionals-wing-factory.png", shots / "optionals-spoiler.png", 0.7f, 0.3f, 0.95f, 0.45f),
        0.01f)
        << "the spoiler replaces the factory wing";
    // Naming std::pair once fixes the element type for the braced entries after it. Choosing None
    // removes the box, undo brings it back and redo removes it again; the spoiler, fitted earlier,
    // must survive all three.
    for (const auto& [tree, roofBox] :
         {std::pair{"removed.json", false}, {"undone.json", true}, {"redone.json", false}}) {
        const std::string dumped = Tree(tree);
        EXPECT_EQ(Fitted(dumped, "rack_roof"), roofBox) << tree;
        EXPECT_TRUE(Fitted(dumped, "wing_rear")) << tree;
    }

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    // Stops here on any other count, since plans[0] is read next.
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->Optionals) << server.Log();
    std::vector<std::string> chosen;
    // Absent fields become empty text, so an option without a material would read
    // "wing_rear:OptSpoiler:".
    for (const auto& optional : *record->Optionals)
        chosen.push_back(optional->PartialId.value_or("") + ":" + optional->KitCode.value_or("") + ":" +
                         optional->MatCode.value_or(""));
    // Comparing the whole list also proves that the removed roof box leaves no entry behind, not
    // even one with an empty code.
    EXPECT_EQ(chosen, std::vector<std::string>{"wing_rear:OptSpoiler:GlossBlack"});

    // A second run against the same server finds the plan by the name it was saved under; its
    // script goes straight to HomeView without registering again.
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 选装街车
until-view DIYCarView 120
wait 2
dump-tree reopened.json
)");
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    const std::string tree = Tree("reopened.json");
    EXPECT_TRUE(Fitted(tree, "wing_rear")) << "the reopened car wears the spoiler";
    EXPECT_FALSE(Fitted(tree, "rack_roof"));
}

// The 4:3 window: the bar, its part list and the option row hold their places.
TEST_F(OptionalPartsScriptTest, TheScreenHoldsAtFourByThree) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + ToTheScreen() +
                              "screenshot optionals-4x3-parts.png\n" + OpenPart("rack_roof") + TapOption("OptRoofBox") +
                              "screenshot optionals-4x3-roof-box.png\n";
    const ProgramRun run = RunScript(server, "optionals-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"optionals-4x3-parts.png", "optionals-4x3-roof-box.png"});
}

// A roof box whose bundle fails once: the message, no roof box, no undo step; a second tap fits it.
TEST_F(OptionalPartsScriptTest, AnOptionWhoseDownloadFailsOnceLeavesCarPlanAndHistoryAlone) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    // The bundle's name carries a body style, as in kit-optroofbox-suv.bundle, so each style gets
    // a fault and the test need not know which one the sample car has.
    for (const char* style : {"coupe", "saloon", "suv"})
        ASSERT_TRUE(server.AddFault(std::string(R"({"path":"assets/bundles/kit-optroofbox-)") + style +
                                    R"(.bundle","kind":"status","value":500})"));
    const std::string steps = RegisterAndOpenTheSampleCar(server) + ToTheScreen() + OpenPart("rack_roof") +
                              "screenshot optionals-failing-before.png\n" + TapOption("OptRoofBox", "2") +
                              "screenshot optionals-download-failed.png\ndump-tree failed.json\n" + "tap " + kTools +
                              "Undo\nwait 1\ndump-tree failed-undone.json\n" + TapOption("OptRoofBox") +
                              "dump-tree again.json\n";
    const ProgramRun run = RunScript(server, "optionals-failing.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    const std::string log = server.Log();
    // The log holds the bundle's lower-case file name, not the option code OptRoofBox.
    EXPECT_NE(log.find("optroofbox"), std::string::npos) << log;
    EXPECT_NE(log.find(" 500"), std::string::npos) << log;
    const auto shots = root_ / "run";
    EXPECT_GT(ChangedShare(shots / "optionals-failing-before.png", shots / "optionals-download-failed.png", 0.42f,
                           0.48f, 0.58f, 0.57f),
              0.02f)
        << "the message shows over the car";
    // This area ends at 0.28 of the height, above the message's area, which starts at 0.48, so the
    // message is not mistaken for a roof box.
    EXPECT_LT(ChangedShare(shots / "optionals-failing-before.png", shots / "optionals-download-failed.png", 0.35f,
                           0.12f, 0.65f, 0.28f),
              0.002f)
        << "no roof box";
    EXPECT_FALSE(Fitted(Tree("failed.json"), "rack_roof"));
    // Without a step of the failed choice, the undo takes back the part's opening only: the panel goes.
    const std::string undone = Tree("failed-undone.json");
    EXPECT_FALSE(Fitted(undone, "rack_roof"));
    // The fault answers only once, so the same tap now gets its bundle.
    EXPECT_TRUE(Fitted(Tree("again.json"), "rack_roof")) << "the second tap fits it";
    KeepTheShots({"optionals-download-failed.png"});
}
