// The decal editor through the real program against the built devserver: from the hub's colour group
// into the editor, a stripe picked from the shape catalogue lands where the screen centre meets the
// body, is recoloured, moved, turned and scaled with its handles and mirrored; a logo from the
// patterns goes under it, a deletion is undone, and the saved plan keeps both layers in their order
// after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "DevServerProcess.h"
#include "EndToEndFixture.h"
#include "ProgramRun.h"

using testing_support::ChangedShare;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::PixelOf;
using testing_support::ProgramRun;

namespace {

// Ends in a slash, so the paths given to Tap are relative to the editor.
constexpr const char* kEditor = "UICanvas/Views/DecalView(Clone)/";

// Gives these tests their own suite name; root_, PlansOnTheServer and KeepTheShots are inherited.
class DecalEditorScriptTest : public testing_support::EndToEndFixture {};

// Tap("Return") gives "tap UICanvas/Views/DecalView(Clone)/Return" and a line end, so calls can be
// chained with +. Any step put before one must end its own line.
std::string Tap(const std::string& path) { return "tap " + std::string(kEditor) + path + "\n"; }

// From the hub into the editor, with the shape catalogue's first category open and its thumbnails in.
std::string HubToTheShapes(const std::string& shot) {
    // Must start on the hub. The raw string breaks off after "screenshot " so that shot completes
    // the line. That picture is taken before the category tile is tapped, so it shows the editor
    // without the open category.
    return R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Color
tap UICanvas/Views/DIYCarView(Clone)/Menus/ColorSub/Decal
until-view DecalView 10
wait 1.5                               # the tab panel has slid in
screenshot )" +
           shot + "\n" + Tap("Tabs/Contents/Page0/Tiles/10") +
           "wait 15                                # thumbnails downloaded: a tile still loading takes no tap\n";
}

TEST_F(DecalEditorScriptTest, DecalsPlacedMovedColouredStackedAndUndoneAreKeptInTheSavedPlan) {
    // Outlives both program runs below, so the second run finds the plan that the first one
    // submitted.
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // Written out in full because the undo button belongs to the tool bar, outside the prefix that
    // Tap adds.
    const std::string undo = "tap UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/Undo\n";
    // The stripe's handles sit on its ring, centred where it landed: turn and scale at the ring's
    // corners, then move it by its centre.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + "screenshot decals-hub.png\n" +
                              HubToTheShapes("decals-editor-empty.png") + "screenshot decals-catalogue.png\n" +
                              Tap("Shape/Pages/Content/1/113") + "wait 2\nscreenshot decals-placed.png\n" +
                              Tap("ColorPanelArea/ColorPanel/Colors/9") + R"(wait 1
drag 0.544 0.422 0.844 0.422 1
wait 1
drag 0.544 0.578 0.574 0.578 0.6
wait 1
drag 0.5 0.5 0.42 0.5 1
wait 1
screenshot decals-editor.png
)" + Tap("Tools/Mirror") + R"(wait 0.5
tap-at 0.5 0.2                         # a press on the scene drops the selection
wait 1
)" + Tap("Tabs/Menus/Menu1") + "wait 1.5\n" +
                              Tap("Tabs/Contents/Page1/Tiles/11") + "wait 15\n" + "screenshot decals-patterns.png\n" +
                              Tap("Pattern/Pages/Content/1/200") + "wait 2\n" + Tap("Decals/List/Content/2/Panel/Up") +
                              "wait 1\nscreenshot decals-layers.png\n" + Tap("Decals/List/Content/2") + "wait 0.5\n" +
                              Tap("Tools/Delete") + "wait 1\nscreenshot decals-deleted.png\n" + undo +
                              "wait 1\nscreenshot decals-undone.png\n" + Tap("Return") +
                              "until-view DIYCarView 10\nwait 1.5\n" +
                              HubToASavedPlan("贴花街车", "decals-plan-dialog.png");
    // The drags take fractions of the window. At 1280x720 the handle offsets, 0.044 of the width
    // and 0.078 of the height, are both about 56 pixels, so the corners form a square round the
    // centre. The move comes last because it shifts the ring from 0.5 to 0.42, away from the
    // points where the other two drags start.
    const ProgramRun run = RunScript(server, "decals.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    // decals-hub.png and decals-deleted.png are not in this list, yet they are read below as the
    // earlier side of a comparison.
    KeepTheShots({"decals-editor-empty.png", "decals-catalogue.png", "decals-placed.png", "decals-editor.png",
                  "decals-patterns.png", "decals-layers.png", "decals-undone.png"});

    // Both runs write to this folder, so their pictures need different names: decals-hub.png from
    // the first run is compared after the second.
    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    // This picture precedes the tap on the colour panel, so the stripe still has its first colour.
    // Taking the smallest channel demands white: a pixel of 0.9, 0.1, 0.1 gives 0.1 and fails.
    const engine::Color centre = PixelOf(shot("decals-placed.png"), 0.5f, 0.5f);
    EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 0.8f)
        << "a white stripe where the screen centre meets the body";
    // Limited to the middle tenth of the frame each way, because the catalogue opened between the
    // two pictures and would count as change elsewhere.
    EXPECT_GT(ChangedShare(shot("decals-editor-empty.png"), shot("decals-placed.png"), 0.45f, 0.45f, 0.55f, 0.55f),
              0.5f);
    // Only the undo lies between these two pictures. The share is small because the stripe fills
    // little of the box.
    EXPECT_GT(ChangedShare(shot("decals-deleted.png"), shot("decals-undone.png"), 0.3f, 0.3f, 0.6f, 0.7f), 0.01f)
        << "the deleted stripe is back";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    // Both have to exist before the list is dereferenced; the size check then covers the two
    // indexes.
    ASSERT_TRUE(record && record->Decals) << server.Log();
    ASSERT_EQ(record->Decals->size(), 2u);
    // The stored list runs from the lowest layer to the top one. The stripe was placed first and
    // the logo second, so finding the logo at 0 shows that the tap on Up changed the order. Both
    // references point into record, which has to stay alive while they are used.
    const Configs::DecalConfig& logo = *(*record->Decals)[0];
    const Configs::DecalConfig& stripe = *(*record->Decals)[1];
    EXPECT_EQ(logo.Id, 200) << "the logo went under the stripe";
    EXPECT_FALSE(logo.IsShape);
    EXPECT_EQ(logo.Material, "gaoguang");
    EXPECT_EQ(stripe.Id, 113) << "the deleted stripe came back on its own layer, the top one";
    EXPECT_TRUE(stripe.IsShape);
    EXPECT_TRUE(stripe.Symmetry && stripe.Mirror);
    const engine::Color blue = stripe.Color;
    // White has equal channels and a difference of 0, so the untouched colour cannot pass.
    EXPECT_GT(blue.b, blue.r + 0.3f) << "recoloured";
    EXPECT_GT(stripe.Angle, 10.0f) << "turned";
    // Sizes are in metres: the stripe starts at 0.5, so it must have grown by more than a fifth.
    // The bounds on angle, size and distance are loose, leaving the exact effect of a drag open.
    EXPECT_GT(stripe.Size.x, 0.6f) << "scaled up from its 500 mm";
    EXPECT_NEAR(stripe.Size.x - stripe.Size.y, 0, 1e-4) << "both axes grow together";
    // The logo was never dragged, so it serves as the reference point for the stripe's move.
    EXPECT_GT(engine::Vector3::Distance(stripe.Position, logo.Position), 0.05f) << "moved off the centre";

    // A new process opens the plan by name, which has to match the one given to HubToASavedPlan
    // above.
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 贴花街车
until-view DIYCarView 120
wait 2
screenshot decals-reopened.png
)",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    KeepTheShots({"decals-reopened.png"});
    EXPECT_GT(ChangedShare(shot("decals-hub.png"), shot("decals-reopened.png"), 0.3f, 0.3f, 0.6f, 0.7f), 0.01f)
        << "the reopened car wears its decals";
}

// The editor and its catalogue at 4:3.
TEST_F(DecalEditorScriptTest, TheEditorAndItsCatalogueHoldAtFourToThree) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    // Only the exit status is asserted here; the pictures are kept without being compared.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheShapes("decals-editor-4x3.png") +
                              "screenshot decals-catalogue-4x3.png\n" + Tap("Shape/Pages/Content/1/108") +
                              "wait 2\nscreenshot decals-colour-4x3.png\n";
    // 1024 / 768 is 4:3, where the default 1280x720 is 16:9.
    const ProgramRun run = RunScript(server, "decals-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"decals-editor-4x3.png", "decals-catalogue-4x3.png", "decals-colour-4x3.png"});
}

}  // namespace
