// The free-hand paint screen reached from the hub: its tool page slides in on the tab panel, a part is
// picked on the car, a colour is picked on the palette and painted on that part.
#include <gtest/gtest.h>

#include <string>

#include "EndToEndFixture.h"

using engine::Color;
using testing_support::DevServerProcess;
using testing_support::ProgramRun;

namespace {

class FreePaintScriptTest : public testing_support::EndToEndFixture {};

const std::string kScreen = "UICanvas/Views/P3dDiyColorView(Clone)/";
const std::string kPage = kScreen + "Contents/Custom/";

// From the hub's colour group into the screen, shot as it opens and once its tab panel is in.
std::string HubToTheScreen(const std::string& shots) {
    return R"(tap UICanvas/TopViews/OperationPromptView(Clone)/Close
tap UICanvas/Views/DIYCarView(Clone)/Menus/Color
tap UICanvas/Views/DIYCarView(Clone)/Menus/ColorSub/Graffiti
until-view P3dDiyColorView 15
screenshot )" +
           shots + R"(-opening.png
wait 5                                  # the tab panel is in, the trial notice has faded
screenshot )" +
           shots + "-tools.png\n";
}

// Where the steps touch the screen, as fractions of its width and height: the window's shape moves the
// car and the palette, which stands on the bottom edge.
struct WindowShape {
    const char* name;
    std::vector<std::string> args;
    std::string hood, green, stroke;  // "X Y", "X Y", "X1 Y1 X2 Y2"
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

// The hood picked on the car in turning mode, the palette's green painted across it.
std::string PartAndPaletteStroke(const WindowShape& shape, const std::string& shots) {
    return "tap " + kPage + "OtherTool/Rotate       # turning mode: a tap picks a part\ntap-at " + shape.hood +
           R"(
wait 2                                  # the camera has turned towards it
screenshot )" +
           shots + R"(-part.png
tap )" + kPage +
           R"(PaletteBtn
wait 1
tap-at )" + shape.green +
           R"(           # on the palette's plane
wait 0.5
screenshot )" +
           shots + R"(-palette.png
tap )" + kPage +
           R"(PaletteArea/Palette/Retract
wait 1
screenshot )" +
           shots + R"(-before.png
drag )" + shape.stroke +
           R"( 1         # across the hood
wait 0.5
screenshot )" +
           shots + "-stroke.png\n";
}

// The share of a screenshot's pixels that are clearly green.
float GreenShare(const std::filesystem::path& shot) {
    const engine::Texture2D picture = testing_support::PictureAt(shot);
    int count = 0;
    for (const engine::Rgba8 p : picture.GetPixels32()) count += p.g > p.r + 60 && p.g > p.b + 60;
    return static_cast<float>(count) / static_cast<float>(picture.Width() * picture.Height());
}

class FreePaintShapes : public FreePaintScriptTest, public testing::WithParamInterface<WindowShape> {};

TEST_P(FreePaintShapes, APartPickedOnTheCarIsPaintedInAPaletteColour) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string shots = std::string("free-paint-") + GetParam().name;
    const ProgramRun run =
        RunScript(server, "free-paint.txt",
                  RegisterAndOpenTheSampleCar(server) + HubToTheScreen(shots) + PartAndPaletteStroke(GetParam(), shots),
                  false, GetParam().args);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    const auto at = [this, &shots](const std::string& suffix) { return root_ / "run" / (shots + suffix); };

    EXPECT_GT(testing_support::ChangedShare(at("-opening.png"), at("-tools.png"), 0, 0.8f, 1, 1), 0.3f)
        << "the tool page slid in at the bottom";
    EXPECT_GT(testing_support::ChangedShare(at("-tools.png"), at("-part.png"), 0.25f, 0.2f, 0.75f, 0.7f), 0.1f)
        << "the camera turned towards the picked part";
    EXPECT_GT(GreenShare(at("-stroke.png")), GreenShare(at("-before.png")) + 0.004f)
        << "the palette's green shows on the body";
    KeepTheShots({shots + "-tools.png", shots + "-part.png", shots + "-palette.png", shots + "-stroke.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FreePaintShapes,
    testing::Values(WindowShape{"16x9", {}, "0.66 0.47", "0.73 0.45", "0.33 0.53 0.55 0.56"},
                    WindowShape{"4x3", {"--window-size", "1024x768"}, "0.71 0.47", "0.73 0.59", "0.28 0.53 0.57 0.56"}),
    [](const testing::TestParamInfo<WindowShape>& info) { return info.param.name; });

}  // namespace
