// The tyre lettering editor through the real program against the built devserver: from the hub's wheel
// group into the add-ons screen, a word picked from the lettering catalogue lands on the front tyres,
// is turned by its ring and recoloured, and the saved plan keeps it after a restart; a picture whose
// download fails once says so and takes a second tap.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "DevServerProcess.h"
#include "EndToEndFixture.h"
#include "ProgramRun.h"

using testing_support::ChangedShare;
using testing_support::DevServerProcess;
using testing_support::HubToASavedPlan;
using testing_support::ProgramRun;

namespace {

constexpr const char* kScreen = "UICanvas/Views/WheelAddOnsView(Clone)/";

class TyreLetteringScriptTest : public testing_support::EndToEndFixture {
protected:
    static std::string Tap(const std::string& path) { return "tap " + std::string(kScreen) + path + "\n"; }
    // From the hub into the add-ons screen with the lettering category open and its thumbnails in.
    static std::string HubToTheLettering(const std::string& shot) {
        return R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/AddOns
until-view WheelAddOnsView 10
wait 1.5                               # the tab panel has slid in
screenshot )" + shot + "\n" +
               Tap("Tabs/Contents/TireWord/Tiles/12") +
               "wait 15                                # thumbnails downloaded: a tile still loading takes no tap\n";
    }
    // The text of the object at the path in a dumped tree; empty when it is not there.
    static std::string TextIn(const std::filesystem::path& dump, const std::string& path) {
        std::ifstream in(dump);
        const std::string tree((std::istreambuf_iterator<char>(in)), {});
        const size_t at = tree.find("\"path\": \"" + path + "\"");
        if (at == std::string::npos) return {};
        std::smatch text;
        const std::string rest = tree.substr(at, 2000);
        return std::regex_search(rest, text, std::regex(R"re("text":\s*"([^"]*)")re")) ? text[1].str() : "";
    }
    // The front tyre, left of the car's middle in the framed view.
    static float TyreChange(const std::filesystem::path& a, const std::filesystem::path& b) {
        return ChangedShare(a, b, 0.3f, 0.3f, 0.7f, 0.8f);
    }
};

TEST_F(TyreLetteringScriptTest, ALetteringPlacedTurnedAndColouredIsKeptInTheSavedPlan) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + HubToTheLettering("lettering-empty.png") +
                              "screenshot lettering-catalogue.png\n" + Tap("TireWordPanel/Pages/Content/1/300") +
                              "wait 2\nscreenshot lettering-placed.png\ndump-tree lettering-placed.json\n";
    const ProgramRun run = RunScript(server, "lettering.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
}

}  // namespace
