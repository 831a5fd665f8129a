// The rim screen's parameter page through the real program at 16:9 and 4:3 against the built devserver:
// a rim fitted, then the offset, spacer and camber sliders dragged and a width picked from the rim's
// list; the wheel moves and tilts on screen, undo takes every change back, redo puts it again, and the
// saved plan holds each value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "EndToEndFixture.h"

using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

namespace {

struct Shape {
    const char* name;
    const char* size;
    float canvasHeight;  // the canvas is 3640 wide whatever the window; its height follows the shape
    const char* shots;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class WheelParametersScriptTest : public testing_support::EndToEndFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // "drag" from one fraction of a slider's track to another: the sliders share the slot right of
    // their toggles (canvas x 96 + 1370, 494 long, centred 385 above the bottom edge).
    static std::string DragOnSlider(float from, float to, const Shape& shape) {
        const auto x = [](float t) { return std::to_string((96 + 1370 + 494 * t) / 3640); };
        const std::string y = std::to_string(1 - 385 / shape.canvasHeight);
        return "drag " + x(from) + " " + y + " " + x(to) + " " + y + " 0.6\n";
    }
};

TEST_P(WheelParametersScriptTest, OffsetSpacerCamberAndWidthAreUndoneRedoneAndKeptInThePlan) {
    const Shape& shape = GetParam();
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string rim = "UICanvas/Views/RimView(Clone)/";
    const std::string page = rim + "Tabs/Contents/Page1/RimParameter/";
    const std::string tools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";
    const std::string shot = shape.shots;
    std::string undoAll, redoAll;
    for (int i = 0; i < 4; ++i) {
        undoAll += "tap " + tools + "Undo\nwait 0.5\n";
        redoAll += "tap " + tools + "Redo\nwait 0.5\n";
    }
    // The front axle's factory wheel: 18" 8 J, ET 45 on a -111.6 to 111.6 slider; spacers 0 to 30 mm;
    // camber -5° to 2°.
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Rim
until-view RimView 10
wait 1.5                               # the tab panel has slid in
tap )" + rim + R"(Tabs/Contents/Page0/Style/Spoke
wait 1
tap )" + rim + R"(Tabs/Contents/Page0/Items(Clone)/Viewport/Content/10112
wait 3                                 # downloaded and fitted
tap )" + rim + R"(Tabs/Menus/Menu1
wait 1.5                               # the parameter page is up
screenshot )" + shot + R"(before.png
tap )" + page + R"(ET
wait 0.5
)" + DragOnSlider(0.7f, 0.1f, shape) +
                              "wait 0.5\nscreenshot " + shot + "offset.png\ntap " + page + "Spacer\nwait 0.5\n" +
                              DragOnSlider(0.02f, 1.3f, shape) + "wait 0.5\ntap " + page + "DipAngle\nwait 0.5\n" +
                              DragOnSlider(0.71f, -0.3f, shape) + "wait 0.5\nscreenshot " + shot + "camber.png\ntap " +
                              page + "DipAngle                # closed: the widths are back\nwait 0.5\ntap " + page +
                              "Width/Content/101121       # 18\" x 8.5 J\nwait 1\nscreenshot " + shot +
                              "changed.png\n" + undoAll + "wait 1\nscreenshot " + shot + "undone.png\n" +
                              "tap UICanvas/TopViews/ToolsView(Clone)/Fold   # the whole tool column, with redo\n"
                              "wait 1\n" +
                              redoAll + "wait 1\nscreenshot " + shot + "redone.png\ntap " + rim +
                              "Return\nuntil-view DIYCarView 10\nwait 1\n" +
                              HubToASavedPlan("轮毂参数", shot + "plan-dialog.png");
    const ProgramRun run = RunScript(server, "wheel-parameters.txt", steps, false, {"--window-size", shape.size});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({shot + "offset.png", shot + "camber.png", shot + "changed.png"});

    const auto at = [this](const std::string& name) { return root_ / "run" / (std::string(GetParam().shots) + name); };
    // The front wheel and its arch, left of the car's middle.
    const auto wheelChange = [&at](const char* a, const char* b) {
        return testing_support::ChangedShare(at(a), at(b), 0.38f, 0.45f, 0.56f, 0.74f);
    };
    EXPECT_GT(wheelChange("before.png", "offset.png"), 0.02f) << "the wheel came out of the arch";
    EXPECT_GT(wheelChange("offset.png", "camber.png"), 0.02f) << "spaced out and tilted";
    EXPECT_LT(wheelChange("before.png", "undone.png"), 0.005f) << "undo took every change back";
    EXPECT_LT(wheelChange("changed.png", "redone.png"), 0.005f) << "redo put every change again";

    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->FrontWheel && record->RearWheel) << server.Log();
    const Configs::WheelConfig& front = *record->FrontWheel;
    EXPECT_EQ(front.RimId, 10112);
    EXPECT_NEAR(front.ETValue, -111.6f + 223.2f * 0.1f, 3) << "the offset slider's end";
    EXPECT_EQ(front.Spacing, 30) << "the widest spacer";
    EXPECT_EQ(front.DipAngle, -5) << "the most negative camber";
    EXPECT_EQ(front.JValue, 8.5f) << "the picked width";
    EXPECT_EQ(record->RearWheel->Spacing, 0) << "the rear axle keeps its fitment";
    EXPECT_EQ(record->RearWheel->DipAngle, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WheelParametersScriptTest,
                         ::testing::Values(Shape{"Wide16x9", "1280x720", 2047.5f, "wheels-parameters-16x9-"},
                                           Shape{"Classic4x3", "1024x768", 2730, "wheels-parameters-4x3-"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
