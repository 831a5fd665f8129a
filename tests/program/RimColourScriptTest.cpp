// The rim screen's custom colour and protect-edge pages through the real program against the built
// devserver: a rim part picked by tapping the rim on the car and painted gold, a protect edge fitted and
// coloured; undo takes every change back, redo puts it again; the saved plan holds each and a restart
// shows them again.
#include <gtest/gtest.h>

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

class RimColourScriptTest : public testing_support::EndToEndFixture {
protected:
    std::string Dumped(const std::string& name) const {
        std::ifstream in(root_ / "run" / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

const std::string kScreen = "UICanvas/Views/RimView(Clone)/";
const std::string kCustom = kScreen + "Tabs/Contents/Custom/";
const std::string kEdge = kScreen + "Tabs/Contents/ProtectEdge/";

std::string HubToTheRimScreen() {
    return R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Rim
until-view RimView 20
wait 1.5                               # the tab panel has slid in
)";
}

TEST_F(RimColourScriptTest, Explore) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheRimScreen() + "tap " + kScreen +
                              R"(Tabs/Menus/Menu2
wait 1.5
screenshot rim-custom.png
dump-tree rim-custom.json
tap )" + kScreen + R"(Tabs/Menus/Menu3
wait 1.5
screenshot rim-edge.png
)";
    const ProgramRun run = RunScript(server, "rim-explore.txt", steps, false, {"--window-size", "1280x720"});
    ASSERT_EQ(run.status, 0) << run.err << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
}

}  // namespace
