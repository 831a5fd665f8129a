// Factory mode driven through the built program against the devserver, in a build whose settings name
// the factory screen: a saved plan puts the sample car in the garage, whose new customisation opens the
// factory screen; a factory colour and the factory sport rim go on the car and into the plan, the DIY
// button opens the hub on the same car, the hub's plan dialog saves and comes back, and the factory
// screen's return leaves to the car's plans.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EndToEndFixture.h"

using namespace testing_support;

namespace {

const std::string kFactory = "UICanvas/Views/FactoryView(Clone)/";

// From the vehicles view back home and through the garage to the sample car's plans.
constexpr const char* kVehiclesToThePlans = R"(tap UICanvas/Views/VehiclesView(Clone)/TopMenu/LeftJustify/Return
until-view VehicleBrandsView 10
tap UICanvas/Views/VehicleBrandsView(Clone)/TopMenu/LeftJustify/Return
until-view HomeView 10
tap UICanvas/Views/HomeView(Clone)/Menu/Garage
until-view GarageView 60
wait 2
tap UICanvas/Views/GarageView(Clone)/Content/Garage/Content/1011/Content
until-view PersonalPlansView 10
wait 2
)";

}  // namespace

class FactoryModeScriptTest : public EndToEndFixture {
protected:
    // The build's resources with the build settings naming the factory screen.
    std::filesystem::path FactoryBuildResources() const {
        const auto folder = root_ / "factory-resources";
        std::filesystem::copy(std::filesystem::path(QUILLANE_TEST_FIXTURES_DIR) / ".." / ".." / "resources", folder,
                              std::filesystem::copy_options::recursive);
        const auto settings = folder / "Config" / "AppSetting.json";
        std::ifstream in(settings);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        in.close();
        const std::string empty = "\"FactoryView\": \"\"";
        const size_t at = text.find(empty);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) text.replace(at, empty.size(), "\"FactoryView\": \"FactoryView\"");
        std::ofstream(settings) << text;
        return folder;
    }
};

TEST_F(FactoryModeScriptTest, AFactoryColourAndRimGoOnTheCarAndIntoThePlanAndTheHubComesBack) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    std::string factorySave = HubToASavedPlan("原厂方案", "factory-plan-dialog.png");
    const std::string leaving = "until-view VehiclesView 120";
    factorySave.replace(factorySave.find(leaving), leaving.size(), "until-view FactoryView 120");
    const std::string steps = RegisterAndOpenTheSampleCar(server) + "wait 1\n" +
                              "tap UICanvas/TopViews/OperationPromptView(Clone)/Close\nwait 1\n" +
                              HubToASavedPlan("第一方案", "factory-first-plan.png") + kVehiclesToThePlans +
                              R"(tap UICanvas/Views/PersonalPlansView(Clone)/Contents/Others/RetrofitMode
until-view FactoryView 120
wait 2
screenshot factory.png
tap )" + kFactory + R"(Paint/body/Colors/12
wait 1
screenshot factory-colour.png
tap )" + kFactory + R"(Rims/Content/1
wait 4
screenshot factory-rim.png
tap )" + kFactory + R"(DIY
until-view DIYCarView 15
wait 2
screenshot factory-hub.png
)" + factorySave + R"(wait 2
screenshot factory-back.png
tap )" + kFactory + R"(Return
until-view PersonalPlansView 30
)";
    const ProgramRun run =
        RunScript(server, "factory.txt", steps, false, {"--resources-dir", FactoryBuildResources().string()});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    KeepTheShots({"factory.png", "factory-colour.png", "factory-rim.png", "factory-hub.png"});
    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    EXPECT_GT(ChangedShare(shot("factory.png"), shot("factory-colour.png"), 0.3f, 0.3f, 0.8f, 0.7f), 0.05f)
        << "the body took the white factory colour";
    EXPECT_GT(ChangedShare(shot("factory-colour.png"), shot("factory-rim.png"), 0.2f, 0.45f, 0.8f, 0.8f), 0.005f)
        << "the sport rim is on";

    // The factory plan as the devserver keeps it: the factory rim and sizes, the factory colour.
    std::shared_ptr<Configs::PlanConfig> record;
    for (const Models::PlanItem& plan : PlansOnTheServer())
        if (plan.Name == "原厂方案") record = PlanOnTheServer(plan.Guid);
    ASSERT_TRUE(record) << server.Log();
    ASSERT_TRUE(record->FrontWheel && record->RearWheel);
    EXPECT_EQ(record->FrontWheel->RimId, 2) << "the factory sport rim";
    EXPECT_EQ(record->RearWheel->RimId, 2);
    EXPECT_EQ(record->FrontWheel->RimSize, 19);
    ASSERT_TRUE(record->BodyColor && record->BodyColor->Color && record->BodyColor->MatCode);
    EXPECT_EQ(*record->BodyColor->MatCode, "gaoguang");
    EXPECT_EQ(record->BodyColor->Color->substr(0, 2), "F2") << *record->BodyColor->Color;
}
