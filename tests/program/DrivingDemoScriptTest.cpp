// The tool bar's scene screens driven through the built program against the devserver: from the hub,
// the driving demo at two speeds and back, and full-screen mode entered and left by both its buttons.
#include <string>

#include "EndToEndFixture.h"

using namespace testing_support;

namespace {

const std::string kTop = "UICanvas/TopViews/ToolsView(Clone)/Top/";
const std::string kTools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";
const std::string kDrive = "UICanvas/Views/CarMoveView(Clone)/";
const std::string kFull = "UICanvas/Views/FullScreenView(Clone)/";

}  // namespace

class DrivingDemoScriptTest : public EndToEndFixture {};

TEST_F(DrivingDemoScriptTest, TheCarDrivesAtTwoSpeedsAndFullScreenIsEnteredAndLeft) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(wait 1
tap UICanvas/TopViews/OperationPromptView(Clone)/Close
wait 1.5
screenshot drive-hub.png
tap )" + kTop + R"(CarMove
until-view CarMoveView 20
wait 2
screenshot drive-60-a.png
wait 0.2
screenshot drive-60-b.png
dump-tree drive-tree.json
drag 0.5 0.89 0.7 0.89 0.5
wait 1
screenshot drive-fast.png
drag 0.7 0.89 0.2 0.89 0.5
wait 1
screenshot drive-0-a.png
wait 0.3
screenshot drive-0-b.png
tap )" + kDrive + R"(Return
until-view DIYCarView 15
wait 2
screenshot drive-back.png
tap )" + kTools + R"(FullScreen
until-view FullScreenView 15
wait 2
screenshot full-screen.png
tap )" + kFull + R"(Menus/ExitFullScreen
until-view DIYCarView 15
wait 2
tap )" + kTools + R"(FullScreen
until-view FullScreenView 15
wait 2
tap )" + kFull + R"(Return(Clone)
until-view DIYCarView 15
wait 2
screenshot full-screen-left.png
)";
    const ProgramRun run = RunScript(server, "drive.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"drive-hub.png", "drive-60-a.png", "drive-fast.png", "full-screen.png"});
    const auto shot = [this](const char* name) { return root_ / "run" / name; };

    // The road strip under the car scrolls while driving and stands still at 0 km/h.
    EXPECT_GT(ChangedShare(shot("drive-60-a.png"), shot("drive-60-b.png"), 0.0f, 0.75f, 1.0f, 0.85f), 0.01f)
        << "the road moves at 60 km/h";
    EXPECT_LT(ChangedShare(shot("drive-0-a.png"), shot("drive-0-b.png"), 0.0f, 0.75f, 1.0f, 0.85f), 0.001f)
        << "the road stands at 0 km/h";
    EXPECT_GT(ChangedShare(shot("drive-hub.png"), shot("drive-60-a.png"), 0.0f, 0.6f, 1.0f, 0.9f), 0.05f)
        << "the road strip shows under the car";
    EXPECT_LT(ChangedShare(shot("drive-hub.png"), shot("drive-back.png"), 0.2f, 0.3f, 0.8f, 0.9f), 0.02f)
        << "back in the hub the strip is gone and the wheels stand as they were";
    // The road's strip is shown while driving.
    std::ifstream tree(root_ / "run" / "drive-tree.json");
    const std::string dumped{std::istreambuf_iterator<char>(tree), {}};
    EXPECT_NE(dumped.find("\"/Model/baitiao\""), std::string::npos);
    // Full screen: the tool bar's column slid out (the right edge shows the car), and back after leaving.
    EXPECT_GT(ChangedShare(shot("drive-back.png"), shot("full-screen.png"), 0.8f, 0.1f, 1.0f, 0.9f), 0.02f);
    EXPECT_LT(ChangedShare(shot("drive-back.png"), shot("full-screen-left.png"), 0.8f, 0.1f, 1.0f, 0.9f), 0.02f);
}
