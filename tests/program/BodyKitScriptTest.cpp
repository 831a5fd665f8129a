// The body-kit screen in the built program against the devserver: reached from the hub, a kit fitted
// and given the body colour, undone to the factory body and redone, saved and reopened; and a kit
// download that fails once.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "EndToEndFixture.h"

using testing_support::ChangedShare;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

// Holds the paths and measures that the kit tests share. The tests judge a run in three ways: by
// the share of a picture area that changed, by the objects in a dumped tree, and by the plan
// stored on the server.
class BodyKitScriptTest : public testing_support::EndToEndFixture {
protected:
    // These prefixes end in a slash, so a child's name is appended directly.
    static constexpr const char* kView = "UICanvas/Views/CarKitsView(Clone)/";
    static constexpr const char* kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";
    static std::string Row() { return std::string(kView) + "Bottom/Kits/Viewport/Content/"; }
    // From the hub through 外观 and 套件 to the kit screen, shot as `shot`.
    static std::string HubToTheKits(const std::string& shot) {
        // The text starts with a whole "tap" line and ends with a newline after the shot's name,
        // so steps can be joined on both sides without adding breaks.
        return R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Exterior
tap UICanvas/Views/DIYCarView(Clone)/Menus/ExteriorSub/Kit
until-view CarKitsView 10
wait 1.5                               # the kit bar has slid up
screenshot )" + shot +
               "\n";
    }
    // The names of the objects under the kit root in a dumped tree, in tree order.
    static std::string KitParts(const std::filesystem::path& dump) {
        // A file that cannot be read gives an empty result, the same as a car without a kit, so
        // callers check the run's status before they rely on it.
        std::ifstream in(dump);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string names;
        // The closing quote right after the captured name limits the match to direct children: a
        // path ending in "/kitroot/wing_rear" gives " wing_rear", while one that goes on to
        // "/kitroot/wing_rear/x" gives nothing.
        const std::regex part(R"re("path":\s*"[^"]*/kitroot/([^"/]+)")re");
        // The iterator refers to text and part and copies neither, so both must be named objects
        // that outlive the loop.
        for (auto at = std::sregex_iterator(text.begin(), text.end(), part); at != std::sregex_iterator(); ++at)
            names += " " + (*at)[1].str();
        return names;
    }
    // The front of the car: where the sample kits' bumpers sit in the hub's view.
    static float BumperChange(const std::filesystem::path& a, const std::filesystem::path& b) {
        // The numbers are fractions of the picture, a near corner followed by a far corner, and
        // not a corner and a size.
        return ChangedShare(a, b, 0.25f, 0.35f, 0.95f, 0.75f);
    }
};

TEST_F(BodyKitScriptTest, AKitGivenAMaterialAndTheBodyColourIsUndoneRedoneSavedAndReopenedOnTheCar) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string view = kView, tools = kTools, row = Row(),
                      parts = view + "Bottom/Partials(Clone)/Viewport/Content/";
    // Five undos are followed by five redos. The checks below want an empty kit root after the
    // undos and the full kit after the redos, so a step added to or taken from the taps above must
    // be matched in both counts.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheKits("kits-row.png") + "tap " + row +
                              R"(0
wait 4                                 # downloaded and fitted
screenshot kits-fitted.png
tap )" + row + R"(Detail
wait 1.5
tap )" + parts + R"(wing_rear
wait 1.5                               # the camera has turned to the wing
screenshot kits-parts.png
tap )" + view + R"(ProductDetailView(Clone)/Materials/GlossBlack
wait 1
screenshot kits-material.png
tap )" + parts + R"(wing_rear/KeepColor
wait 1
screenshot kits-body-colour.png
tap )" + tools + R"(Undo
wait 0.5
tap )" + tools + R"(Undo
wait 0.5
tap )" + tools + R"(Undo
wait 0.5
tap )" + tools + R"(Undo
wait 0.5
tap )" + tools + R"(Undo
wait 1.5
dump-tree kits-undone.json
tap UICanvas/TopViews/ToolsView(Clone)/Fold   # the whole tool column, with redo
wait 1
tap )" + tools + R"(Redo
wait 0.5
tap )" + tools + R"(Redo
wait 1
tap )" + tools + R"(Redo
wait 1
tap )" + tools + R"(Redo
wait 0.5
tap )" + tools + R"(Redo
wait 1.5
screenshot kits-redone.png
dump-tree kits-redone.json
tap )" + view + R"(Return
until-view DIYCarView 10
wait 1
)" + HubToASavedPlan("套件街车", "kits-plan-dialog.png");
    // The pictures and dumps named in the steps are read from the run folder afterwards, so the
    // status is asserted before any of them is compared.
    const ProgramRun run = RunScript(server, "kits.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"kits-row.png", "kits-fitted.png", "kits-parts.png", "kits-material.png", "kits-body-colour.png"});

    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    EXPECT_GT(BumperChange(shot("kits-row.png"), shot("kits-fitted.png")), 0.01f) << "the kit's bumper shows";
    // A small area around the rear wing, since a change of one part would be a tiny share of a
    // larger one.
    const auto wing = [&](const char* a, const char* b) {
        return ChangedShare(shot(a), shot(b), 0.7f, 0.28f, 0.87f, 0.42f);
    };
    // Each check compares a shot with the one taken just before it, so a tap that changes nothing
    // on the wing fails by itself.
    EXPECT_GT(wing("kits-parts.png", "kits-material.png"), 0.01f) << "the wing in gloss black";
    EXPECT_GT(wing("kits-material.png", "kits-body-colour.png"), 0.01f) << "the wing in the body colour again";
    // Compares with the last shot before the undos. The bound is five times stricter than the 0.01
    // used for a visible change, because here the pictures should match.
    EXPECT_LT(ChangedShare(shot("kits-body-colour.png"), shot("kits-redone.png"), 0.3f, 0.2f, 0.85f, 0.75f), 0.002f)
        << "redone as it was";
    EXPECT_EQ(KitParts(shot("kits-undone.json")), "") << "undone to the factory body";
    // The names come in tree order and each has a leading space. The skirt shows as two objects
    // here, right and left, but as one entry "skirt" in the saved plan below.
    EXPECT_EQ(KitParts(shot("kits-redone.json")), " bumper_front skirt_right skirt_left wing_rear");

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    // Asserted and not just expected, because plans[0] is read next.
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->Kit && record->Kit->Partials) << server.Log();
    EXPECT_EQ(record->Kit->Code, "KitSport");
    std::string materials;
    for (const auto& m : *record->Kit->Partials)
        materials += " " + m->PartialId.value_or("") + ":" + m->MatCode.value_or("");
    // The wing is still recorded as GlossBlack although KeepColor was tapped after that material,
    // so the body colour does not replace MatCode. The untouched parts have CarbonFiber.
    EXPECT_EQ(materials, " bumper_front:CarbonFiber skirt:CarbonFiber wing_rear:GlossBlack");
    // This script starts at the home view without registering, so it relies on the login and the
    // plan left by the first run.
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 套件街车
until-view DIYCarView 120
wait 2
screenshot kits-reopened.png
)",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    // Measured against the shot taken before any kit was fitted, so a car reopened without its kit
    // would show almost no change and fail.
    EXPECT_GT(BumperChange(shot("kits-row.png"), shot("kits-reopened.png")), 0.01f) << "the reopened car wears the kit";
}

// The kit's download fails once: the message, the car and the tool bar as they were (the undo button
// stays greyed: no step), and a second tap fits the kit.
TEST_F(BodyKitScriptTest, AKitDownloadThatFailsOnceChangesNothingAndASecondTapFitsIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    // Added before the program starts, so the first tap on the kit meets the 500. The server
    // accepts faults because of the flag above.
    ASSERT_TRUE(server.AddFault(R"({"path":"assets/bundles/kit-kitsport-saloon.bundle","kind":"status","value":500})"));
    const std::string row = Row();
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheKits("kits-failing-before.png") + "tap " +
                              row + R"(0
wait 2
screenshot kits-download-failed.png
dump-tree kits-failed.json
tap )" + row + R"(0
wait 4
screenshot kits-failing-again.png
)";
    const ProgramRun run = RunScript(server, "failing.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"kits-download-failed.png"});
    // Both answers must be in the log: the 500 shows that the first tap really failed, and the 200
    // that the second tap asked the server again.
    for (const char* answered :
         {"GET /assets/bundles/kit-kitsport-saloon.bundle 500", "GET /assets/bundles/kit-kitsport-saloon.bundle 200"})
        EXPECT_NE(server.Log().find(answered), std::string::npos) << answered << "\n" << server.Log();
    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    EXPECT_EQ(KitParts(shot("kits-failed.json")), "") << "nothing half-fitted";
    // The area covers just the undo button. A step recorded by the failed download would light the
    // button up and change it.
    EXPECT_LT(
        ChangedShare(shot("kits-failing-before.png"), shot("kits-download-failed.png"), 0.884f, 0.317f, 0.99f, 0.39f),
        0.002f)
        << "the undo button stays greyed";
    EXPECT_GT(BumperChange(shot("kits-failing-before.png"), shot("kits-failing-again.png")), 0.01f)
        << "the second tap fits the kit";
}

// The screen at 4:3: the kit row, the card and the part list with its materials side by side.
TEST_F(BodyKitScriptTest, TheKitScreenKeepsItsLayoutInAClassicWindow) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string row = Row();
    // Takes the way of the first test as far as the part list, without changing a material, since
    // this test is about how the screen is laid out.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheKits("kits-4x3-row.png") + "tap " + row +
                              R"(0
wait 4
screenshot kits-4x3-fitted.png
tap )" + row + R"(Detail
wait 1.5
tap )" + std::string(kView) + R"(Bottom/Partials(Clone)/Viewport/Content/wing_rear
wait 1.5
screenshot kits-4x3-parts.png
)";
    const ProgramRun run = RunScript(server, "classic.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"kits-4x3-row.png", "kits-4x3-fitted.png", "kits-4x3-parts.png"});
    // The one measured check makes sure that the pictures show a fitted kit and not an empty
    // screen.
    EXPECT_GT(BumperChange(root_ / "run" / "kits-4x3-row.png", root_ / "run" / "kits-4x3-fitted.png"), 0.01f);
}
