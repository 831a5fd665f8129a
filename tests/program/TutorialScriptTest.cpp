// The tutorial overlay reached by taps in the real program against the devserver: the tool bar's
// tutorial button, the body paint topic's entries, its cached video playing (the player's state in
// two scene dumps), its picture enlarged and its text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "DevServerProcess.h"
#include "EndToEndFixture.h"
#include "ProgramRun.h"

using testing_support::DevServerProcess;
using testing_support::ProgramRun;

namespace {

constexpr const char* kView = "UICanvas/TopViews/TutorialDetailView(Clone)/";

class TutorialScriptTest : public testing_support::EndToEndFixture {
protected:
    // The state of the video player at the path: whether it plays and its time; none without one.
    struct Playback {
        bool playing = false;
        double time = 0;
    };
    static std::optional<Playback> PlaybackIn(const std::string& dump, const std::string& path) {
        std::smatch match;
        if (!std::regex_search(dump, match,
                               std::regex(PathPattern(path) + R"re(",[^{}]*\],\s*"video":\s*\{\s*"prepared":\s*(true|false),\s*)re"
                                                   R"re("playing":\s*(true|false),\s*"time":\s*([0-9.eE+-]+))re")))
            return std::nullopt;
        return Playback{match[2] == "true", std::stod(match[3])};
    }
};

TEST_F(TutorialScriptTest, TheToolBarOpensTheTutorialWhoseVideoPagePlays) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string view = kView, sub = view + "Panel/Menu/ColorSub/CarBodySub/";
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/TopViews/ToolsView(Clone)/TutorialSwich
wait 1
tap )" + view + R"(Panel/Menu/Color
wait 1
tap )" + view + R"(Panel/Menu/ColorSub/CarBody
wait 1
screenshot tutorial-menu.png
tap )" + sub + R"(0
wait 5                                 # cached, prepared and playing
dump-tree video-1.json
screenshot tutorial-video.png
wait 1
dump-tree video-2.json
tap )" + sub + R"(1
wait 3                                 # the video page shrank away, the picture came in
screenshot tutorial-picture.png
tap )" + view + R"(NormalPlane/1
wait 1
screenshot tutorial-enlarged.png
dump-tree enlarged.json
tap )" + view + R"(ExpandPlane/1
wait 1
tap )" + sub + R"(2
wait 1
dump-tree text.json
screenshot tutorial-text.png
)";
    const ProgramRun run = RunScript(server, "tutorial.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"tutorial-menu.png", "tutorial-video.png", "tutorial-picture.png", "tutorial-enlarged.png",
                  "tutorial-text.png"});

    // The video was downloaded into the cache and played on from its start: at the first dump it may still
    // be playing or, its 4.4 s over on a quick machine, have ended.
    EXPECT_NE(server.Log().find("GET /assets/videos/rim-turning.mp4 200"), std::string::npos) << server.Log();
    const std::string page = view + "NormalPlane/0/Video";
    const std::string first = Dumped("video-1.json"), second = Dumped("video-2.json");
    const auto before = PlaybackIn(first, page), after = PlaybackIn(second, page);
    ASSERT_TRUE(before && after) << first;
    EXPECT_GT(after->time, 0.5) << "the video moved on from its start";
    EXPECT_GE(after->time, before->time);
    if (before->playing) {
        EXPECT_GT(after->time, before->time) << "a playing video moves on";
    }
    EXPECT_TRUE(ActiveInDump(first, view + "NormalPlane/0/Video")) << "the video's picture over its buffering tip";

    // The picture page moved into the enlarged area and back; the text page shows its text.
    EXPECT_TRUE(ActiveInDump(Dumped("enlarged.json"), view + "ExpandPlane/1"));
    const std::string text = Dumped("text.json");
    EXPECT_TRUE(ActiveInDump(text, view + "NormalPlane/2/Content"));
    EXPECT_FALSE(ActiveInDump(text, view + "NormalPlane/0")) << "one page at a time";
}

TEST_F(TutorialScriptTest, TheTutorialAtTheClassicWindowShape) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string view = kView;
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/TopViews/ToolsView(Clone)/TutorialSwich
wait 1
tap )" + view + R"(Panel/Menu/Wheel
wait 1
tap )" + view + R"(Panel/Menu/WheelSub/Rim
wait 1
tap )" + view + R"(Panel/Menu/WheelSub/RimSub/0
wait 2
screenshot tutorial-picture-4x3.png
tap )" + view + R"(Panel/Menu/WheelSub/RimSub/1
wait 1
dump-tree text-4x3.json
screenshot tutorial-text-4x3.png
)";
    const ProgramRun run = RunScript(server, "tutorial-4x3.txt", steps, false, {"--window-size", "1024x768"});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"tutorial-picture-4x3.png", "tutorial-text-4x3.png"});
    // A detail of type 6 is a text page.
    EXPECT_TRUE(ActiveInDump(Dumped("text-4x3.json"), view + "NormalPlane/1/Content"));
}

}  // namespace
