// The lighting screen driven through the built program against the devserver: reached from the hub,
// a lamp fitted and tinted, undone and redone, saved and worn again after a restart, a lamp download
// failing once, and in a 4:3 window.
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "EndToEndFixture.h"

using namespace testing_support;
using engine::Color;

class LightingScriptTest : public testing_support::EndToEndFixture {
protected:
    // The average of the pixels in a square 1 % of the width across, round (x, y) in fractions.
    Color Around(const char* shot, float x, float y) const {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (float dx = -0.005f; dx <= 0.0051f; dx += 0.0025f)
            for (float dy = -0.005f; dy <= 0.0051f; dy += 0.0025f, ++n) {
                const Color c = PixelOf(root_ / "run" / shot, x + dx, y + dy);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            }
        return {sum.r / n, sum.g / n, sum.b / n, 1};
    }
    struct Spot {
        float x, y;
    };
    float Warmth(const char* shot, Spot at) const {
        const Color c = Around(shot, at.x, at.y);
        return c.r - c.b;
    }
    float Brightness(const char* shot, Spot at) const {
        const Color c = Around(shot, at.x, at.y);
        return (c.r + c.g + c.b) / 3;
    }
    // The head lamp's lens: from the side once the light part is chosen, and from the front right.
    static constexpr Spot kSideLamp{0.33f, 0.55f}, kFrontLamp{0.6f, 0.555f};
    std::string Dumped(const char* dump) const {
        std::ifstream in(root_ / "run" / dump);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The objects under the kit root in a dumped tree, in tree order.
    std::string KitParts(const char* dump) const {
        const std::string text = Dumped(dump);
        std::string names;
        const std::regex part(R"re("path":\s*"[^"]*/kitroot/([^"/]+)")re");
        for (auto at = std::sregex_iterator(text.begin(), text.end(), part); at != std::sregex_iterator(); ++at)
            names += " " + (*at)[1].str();
        return names;
    }
};

namespace {

const std::string kHub = "UICanvas/Views/DIYCarView(Clone)/";
const std::string kScreen = "UICanvas/Views/LightingView(Clone)/";
const std::string kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";

// From the hub through the colour group to the lighting screen, its bottom bar slid in.
std::string HubToLighting() {
    return "tap " + kHub + "Menus/Color\ntap " + kHub + "Menus/ColorSub/Light\nuntil-view LightingView 20\nwait 1.5\n";
}

// From the light-part list to the head lamp's lamps, and the halo lamp downloaded and fitted.
std::string HaloLampFitted(const std::string& shot) {
    return "tap " + kScreen + "Bottom/Partial/Viewport/Content/lamp_head\nwait 1.5\n" +
           "drag 0.45 0.35 0.75 0.35 1\nwait 1\nscreenshot " + shot + "-original.png\ntap " + kScreen +
           "Bottom/lamp_head/Viewport/Content/LampHalo\nwait 3\nscreenshot " + shot + "-halo.png\n";
}

}  // namespace

TEST_F(LightingScriptTest, AHaloLampFittedAndTintedIsUndoneRedoneSavedAndWornAfterARestart) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(wait 1
tap UICanvas/TopViews/OperationPromptView(Clone)/Close   # the hub's first help, over the car
wait 1
screenshot lighting-hub.png
)" + HubToLighting() + R"(screenshot lighting-parts.png
tap )" + kScreen + R"(Bottom/Partial/Viewport/Content/lamp_tail
wait 1.5
tap )" + kScreen + R"(Bottom/Return
wait 1.5
)" + HaloLampFitted("lighting-head") +
                              "tap " + kScreen + R"(ProductDetailView(Clone)/Colors/Items/3
wait 1
screenshot lighting-tint.png
tap )" + kTools + R"(Undo
wait 0.5
tap )" + kTools + R"(Undo
wait 1.5
screenshot lighting-undone.png
tap UICanvas/TopViews/ToolsView(Clone)/Fold   # the whole tool column, with redo
wait 1
tap )" + kTools + R"(Redo
wait 1
tap )" + kTools + R"(Redo
wait 1.5
screenshot lighting-redone.png
tap )" + kScreen + R"(Return
until-view DIYCarView 10
wait 1
)" + HubToASavedPlan("光环夜行", "lighting-plan-dialog.png");
    const ProgramRun run = RunScript(server, "lighting.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"lighting-parts.png", "lighting-head-original.png", "lighting-head-halo.png", "lighting-tint.png",
                  "lighting-undone.png", "lighting-redone.png"});

    // The head lamp seen from the side, as each step left it: red less blue of its glow, and brightness.
    const struct {
        const char* shot;
        float minWarmth, maxWarmth;
    } glows[] = {{"lighting-head-original.png", -0.1f, 0.15f},  // the factory lamp's white
                 {"lighting-head-halo.png", -1.0f, -0.15f},     // the halo lamp's cyan default
                 {"lighting-tint.png", 0.25f, 1.0f},            // tinted amber
                 {"lighting-undone.png", -0.1f, 0.15f},         // undone to the factory lamp
                 {"lighting-redone.png", 0.25f, 1.0f}};         // redone: the amber halo lamp
    for (const auto& g : glows) {
        const float warmth = Warmth(g.shot, kSideLamp);
        EXPECT_GE(warmth, g.minWarmth) << g.shot;
        EXPECT_LE(warmth, g.maxWarmth) << g.shot;
        EXPECT_GT(Brightness(g.shot, kSideLamp), 0.6f) << g.shot << ": lit";
        RecordProperty(g.shot, std::to_string(warmth));
    }
    EXPECT_LT(ChangedShare(root_ / "run" / "lighting-head-original.png", root_ / "run" / "lighting-undone.png", 0.1f,
                           0.4f, 0.6f, 0.75f),
              0.01f)
        << "undone to the factory lamp as it was";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->LightOptionals) << server.Log();
    ASSERT_EQ(record->LightOptionals->size(), 1u);
    const auto& light = *record->LightOptionals->front();
    EXPECT_EQ(light.PartialId, "lamp_head");
    EXPECT_EQ(light.KitCode, "LampHalo");
    EXPECT_EQ(light.Color, 3) << "amber, the swatch tapped and redone";

    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 光环夜行
until-view DIYCarView 120
wait 2
)" + HubToLighting() + "screenshot lighting-reopened.png\n",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    KeepTheShots({"lighting-reopened.png"});
    // The saved amber glow on the head lamps, against the white of the factory lamps when the screen
    // first opened from the same view.
    EXPECT_GT(Warmth("lighting-reopened.png", kFrontLamp), Warmth("lighting-parts.png", kFrontLamp) + 0.1f);
}

// The halo lamp's download fails once: the message, the factory lamp lit as it was, nothing under the
// kit root and no step (one undo goes back to the light parts); the lamp list again, and a second tap
// fits the halo lamp.
TEST_F(LightingScriptTest, ALampDownloadThatFailsOnceChangesNothingAndASecondTapFitsIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    ASSERT_TRUE(server.AddFault(R"({"path":"assets/bundles/kit-lamphalo-saloon.bundle","kind":"status","value":500})"));
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(wait 1
tap UICanvas/TopViews/OperationPromptView(Clone)/Close
wait 1
)" + HubToLighting() + "tap " +
                              kScreen + R"(Bottom/Partial/Viewport/Content/lamp_head
wait 1.5
drag 0.45 0.35 0.75 0.35 1
wait 1
screenshot lighting-failing-original.png
tap )" + kScreen + R"(Bottom/lamp_head/Viewport/Content/LampHalo
wait 2
screenshot lighting-download-failed.png
dump-tree lighting-failed.json
tap )" + kTools + R"(Undo
wait 1.5
dump-tree lighting-failed-undone.json
)" + HaloLampFitted("lighting-failing-again") +
                              "dump-tree lighting-fitted.json\n";
    const ProgramRun run = RunScript(server, "lighting-failing.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"lighting-download-failed.png"});
    for (const char* answered :
         {"GET /assets/bundles/kit-lamphalo-saloon.bundle 500", "GET /assets/bundles/kit-lamphalo-saloon.bundle 200"})
        EXPECT_NE(server.Log().find(answered), std::string::npos) << answered << "\n" << server.Log();
    EXPECT_TRUE(Dumped("lighting-failed.json").find("TipBar(Clone)") != std::string::npos) << "the message";
    EXPECT_EQ(KitParts("lighting-failed.json"), "") << "nothing half-fitted";
    EXPECT_NEAR(Warmth("lighting-download-failed.png", kSideLamp), Warmth("lighting-failing-original.png", kSideLamp),
                0.05f)
        << "the factory lamp as it was";
    const std::regex partsShown(R"re("path":\s*"/?)re" +
                                std::string("UICanvas/Views/LightingView\\(Clone\\)/Bottom/Partial") +
                                R"re(",\s*"active":\s*true)re");
    EXPECT_TRUE(std::regex_search(Dumped("lighting-failed-undone.json"), partsShown))
        << "the one undo takes the light part back, not a lamp that never came";
    EXPECT_NE(KitParts("lighting-fitted.json"), "") << "the second tap fits the lamp";
    EXPECT_LT(Warmth("lighting-failing-again-halo.png", kSideLamp), -0.15f) << "the halo lamp's cyan";
}

TEST_F(LightingScriptTest, TheLampsAndTheirColoursFitAClassicWindow) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(wait 1
tap UICanvas/TopViews/OperationPromptView(Clone)/Close
wait 1
)" + HubToLighting() + "screenshot lighting-4x3-parts.png\n" +
                              HaloLampFitted("lighting-4x3-head");
    const ProgramRun run = RunScript(server, "lighting-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"lighting-4x3-parts.png", "lighting-4x3-head-halo.png"});
}
