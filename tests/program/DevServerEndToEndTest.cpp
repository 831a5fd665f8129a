#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "EndToEndFixture.h"
#include "FirstStartSteps.h"
#include "ProgramRun.h"
#include "ServerProtocol.h"
#include "engine/Application.h"
#include "engine/Render/Texture.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"
#include "Helper/CarHelper.h"
#include "Utility/Md5Hash.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "Configs/PlanConfig.h"
#include "Views/Common/MessageBoxView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/Config.h"
#include "support/ContentFixture.h"

using namespace engine;
using testing_support::DevServerProcess;
using testing_support::kAgreement;
using testing_support::kStartupPagesToHome;
using testing_support::ProgramRun;

namespace {

using namespace testing_support;

// The whole system on a fresh device: the built program or the app's own helpers against the built
// devserver serving the generated sample content.
class DevServerEndToEndTest : public EndToEndFixture {};

constexpr const char* kRetry =
    "tap UICanvas/TopViews/MessageBoxView(Clone)/Card/Buttons/Left   # the retry dialog's 确认\n";

struct ServerMode {
    const char* name;
    std::vector<std::string> options;
    const char* pictureLinks;  // where the start-up pictures are fetched from
};

void PrintTo(const ServerMode& mode, std::ostream* out) { *out << mode.name; }

class DevServerModes : public DevServerEndToEndTest, public ::testing::WithParamInterface<ServerMode> {};

TEST_P(DevServerModes, AFirstInstallGoesThroughTheAgreementAndSyncsTheSampleCatalogueToTheHomeView) {
    DevServerProcess server(root_ / "server", root_ / "server.log", GetParam().options);
    const ProgramRun first = RunScript(server, "first.txt", std::string(kAgreement) + kStartupPagesToHome);
    ASSERT_EQ(first.status, 0) << first.err << server.Log();
    EXPECT_EQ(first.out, "top view: HomeView\n");

    const std::string log = server.Log();
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    for (const char* path : {"/Api/Config/GetConfig", "/Api/Cars/GetCars", "/Api/GenericResource/GetGenericContent",
                             "/Api/AD/GetADSchemes"})
        EXPECT_NE(log.find(std::string("POST ") + path + " 200"), std::string::npos) << path;

    // The catalogue as the app stored it: the three sample brands and the product catalogue.
    StorageHelper::Key = storageKey_;
    Application::SetFolders(Data(), root_ / "device" / "cache", QUILLANE_RESOURCES_DIR);
    const auto cars = StorageHelper::Read<std::vector<Models::CarBrand>>("cars", true);
    ASSERT_TRUE(cars);
    std::vector<std::string> codes;
    for (const Models::CarBrand& brand : *cars) codes.push_back(brand.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"Lanchi", "Beichen", "Yunxiu", "Other"}));
    const auto config = StorageHelper::Read<Models::Config>("webconfig", true);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Basics.AssetAddress, server.Address() + "assets/");
    EXPECT_EQ(!config->Basics.CloudAddress.empty(), GetParam().options.size() > 1);
    ExpectEveryStoredObjectReads();

    // A restart of both finds everything in place: straight to the home view. The server keeps its
    // address, which the stored configuration names for the pictures. The download cache is emptied
    // first, so that this run fetches the start-up pictures again whatever the first one got before it
    // ended.
    const int port = server.Port();
    server.Stop();
    std::filesystem::remove_all(root_ / "device" / "cache");
    std::vector<std::string> options = GetParam().options;
    options.insert(options.end(), {"--port", std::to_string(port)});
    DevServerProcess again(root_ / "server", root_ / "server.log", options);
    // It stays long enough for the start-up pictures to arrive on a loaded machine.
    const ProgramRun next = RunScript(again, "next.txt", "until-view HomeView 120\nexpect-stored cars\nwait 12\n");
    EXPECT_EQ(next.status, 0) << next.err;
    again.Stop();  // its log is whole once it has ended

    // The restarted app fetched the start-up pictures from the address the configuration names.
    const std::string both = server.Log();
    const std::string restarted = both.substr(std::min(both.rfind("listening on"), both.size()));
    EXPECT_NE(restarted.find(std::string("GET ") + GetParam().pictureLinks), std::string::npos) << both;
    EXPECT_EQ(both.find(" 401"), std::string::npos) << both;
}

INSTANTIATE_TEST_SUITE_P(Replies, DevServerModes,
                         ::testing::Values(ServerMode{"Plain", {}, "/assets/pictures/startup-"},
                                           ServerMode{"EncipheredWithSignedLinks",
                                                      {"--enciphered-replies", "--signed-links"},
                                                      "/cloud/pictures/startup-"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A user taps from the home screen through the synced sample catalogue to a vehicle's page.
TEST_F(DevServerEndToEndTest, AUserTapsFromTheHomeScreenThroughTheSampleCatalogueToAVehicle) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = std::string(kAgreement) + kStartupPagesToHome + R"(screenshot devserver-home.png
tap UICanvas/Views/HomeView(Clone)/Menu/VehicleBrands
until-view VehicleBrandsView 60
wait 3                                # the brand pictures download
screenshot devserver-brands.png
tap UICanvas/Views/VehicleBrandsView(Clone)/Content/AllBrands/Content/0
until-view VehiclesView 60
wait 3
screenshot devserver-vehicles.png
)";
    const ProgramRun run = RunScript(server, "catalogue.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    EXPECT_EQ(run.out, "top view: VehiclesView\n");
    const std::string log = server.Log();
    for (const char* picture : {"GET /assets/pictures/brand-1.png 200", "GET /assets/pictures/style-1011.png 200"})
        EXPECT_NE(log.find(picture), std::string::npos) << picture << "\n" << log;
    KeepTheShots({"devserver-home.png", "devserver-brands.png", "devserver-vehicles.png"});
}

// The shares of a picture's pixels: red paint, blue paint, the showroom's greys, the clear colour.
struct PictureShares {
    float red = 0, blue = 0, backdrop = 0, empty = 0;
};

PictureShares SharesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Texture2D picture(1, 1);
    PictureShares shares;
    if (!picture.LoadImage(png)) return shares;
    const Color clearColour{0.082f, 0.09f, 0.11f, 1};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Color c = picture.GetPixel(x, y);
            if (c.r > 0.25f && c.r > 2 * c.g && c.r > 2 * c.b)
                ++shares.red;
            else if (c.b - std::max(c.r, c.g) > 0.1f)
                ++shares.blue;
            else if (std::fabs(c.r - clearColour.r) + std::fabs(c.g - clearColour.g) + std::fabs(c.b - clearColour.b) <
                     0.03f)
                ++shares.empty;
            else if (std::fabs(c.r - c.g) < 0.06f && std::fabs(c.g - c.b) < 0.08f && c.r > 0.15f)
                ++shares.backdrop;
        }
    const float pixels = float(picture.Width() * picture.Height());
    for (float* share : {&shares.red, &shares.blue, &shares.backdrop, &shares.empty}) *share /= pixels;
    return shares;
}

// A registered user taps from the home screen through the catalogue to a sample car, logs in, and the
// car-loading screen assembles the car in the showroom environment and hands it to the hub. On the
// body paint screen a blue swatch repaints the body; the tool bar's undo brings the factory red back.
TEST_F(DevServerEndToEndTest, AUserOpensASampleCarFromTheCatalogueAndSeesItAssembledInItsEnvironment) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + kToBluePaint + R"(screenshot paint-screen.png
tap UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/Undo
wait 1
screenshot paint-undone.png
)";
    const ProgramRun run = RunScript(server, "car.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    const std::string log = server.Log();
    for (const char* download :
         {"GET /assets/bundles/base-assets.bundle 200", "GET /assets/bundles/series-101.bundle 200",
          "GET /assets/bundles/profile-1011.bundle 200", "GET /assets/bundles/part-rim.bundle 200",
          "GET /assets/bundles/part-tyre.bundle 200", "GET /assets/bundles/environment.bundle 200",
          "GET /assets/bundles/cover-environment.bundle 200", "GET /assets/bundles/ar-environment.bundle 200"})
        EXPECT_NE(log.find(download), std::string::npos) << download;

    // The car stands in the scene with its wheels, beside the showroom's scenery.
    std::ifstream tree(root_ / "run" / "tree.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    for (const char* path : {"\"/Vantor/LCGT01/body\"", "\"/Vantor/LCGT01/wheels/w1/lunquan\"",
                             "\"/Vantor/LCGT01/wheels/w4/luntai\"", "\"/Model/Floor\"", "\"/Reflection_RM_2\""})
        EXPECT_NE(text.find(path), std::string::npos) << path;
    EXPECT_EQ(text.find("CarLoadingView(Clone)"), std::string::npos);

    // The picture: the red car over a visible floor and walls, neither filling the frame.
    const PictureShares car = SharesOf(root_ / "run" / "car-in-environment.png");
    EXPECT_GT(car.red, 0.03f) << "the red body shows";
    EXPECT_LT(car.red, 0.6f);
    EXPECT_GT(car.backdrop, 0.3f) << "the grey floor and light walls of the showroom";
    EXPECT_LT(car.empty, 0.05f) << "the backdrop hides the camera's clear colour";
    // Painted blue on the paint screen, red again after the undo.
    // (The paint reflects the room, so the body's red is read on a door rather than counted.)
    const PictureShares painted = SharesOf(root_ / "run" / "paint-screen.png");
    EXPECT_GT(painted.blue, 0.03f) << "the body took the blue swatch";
    const Color door = PixelOf(root_ / "run" / "paint-screen.png", 0.37f, 0.5f);
    EXPECT_GT(door.b - std::max(door.r, door.g), 0.1f) << "a blue door: " << door.r << " " << door.g << " " << door.b;
    const PictureShares undone = SharesOf(root_ / "run" / "paint-undone.png");
    const Color undoneDoor = PixelOf(root_ / "run" / "paint-undone.png", 0.37f, 0.5f);
    EXPECT_GT(undoneDoor.r, undoneDoor.b + 0.1f)
        << "the undo brought the red back: " << undoneDoor.r << " " << undoneDoor.g << " " << undoneDoor.b;
    EXPECT_LT(undone.blue, painted.blue / 4);
    KeepTheShots({"loading.png", "car-in-environment.png", "paint-screen.png"});
}

// On the body paint screen a tap on a door in the drawn frame picks that part, as a tap on its entry
// in the part list would: the close button that takes the pick back shows, and the blue swatch then
// paints the door alone. The car's meshes keep the geometry their colliders are built from, although
// the car was drawn before the screen added them.
TEST_F(DevServerEndToEndTest, ATapOnTheCarInADrawnFramePicksThePartUnderIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Color
tap UICanvas/Views/DIYCarView(Clone)/Menus/ColorSub/CarBody
until-view DIYColorView 10
wait 1
dump-tree before.json
tap-at 0.385 0.52                      # a front door
wait 1
dump-tree after.json
tap UICanvas/Views/DIYColorView(Clone)/Tabs/Contents/Custom/ColorPanel/Colors/9
wait 1
screenshot door-painted.png
)";
    const ProgramRun run = RunScript(server, "door.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    EXPECT_EQ(run.err.find("has given up its geometry"), std::string::npos) << run.err;
    const auto closeShown = [this](const char* dump) {
        std::ifstream in(root_ / "run" / dump);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch match;
        EXPECT_TRUE(std::regex_search(
            text, match, std::regex(R"(DIYColorView\(Clone\)/[^"]*Partial/Close",\s*"active": (true|false))")));
        return match.size() > 1 && match[1] == "true";
    };
    EXPECT_FALSE(closeShown("before.json")) << "the whole car is picked before the tap";
    EXPECT_TRUE(closeShown("after.json")) << "the tap picked a part";

    // The camera turned to the picked door, now in the middle of the frame: blue there, the body's
    // red on the rear door beside it (fractions from the top left).
    const Color door = PixelOf(root_ / "run" / "door-painted.png", 0.5f, 0.53f);
    const Color beside = PixelOf(root_ / "run" / "door-painted.png", 0.34f, 0.53f);
    EXPECT_GT(door.b - std::max(door.r, door.g), 0.1f) << door.r << " " << door.g << " " << door.b;
    EXPECT_GT(beside.r, 2 * beside.b) << beside.r << " " << beside.g << " " << beside.b;
}

// The hub's camera-mode tool switches to the eye-height rig, whose vertical drags raise and lower the
// eye, and back to the orbit, which zooms in only as far as the body; the quality levels change the
// picture (the settings screen does not exist yet: the script's quality step stands in for it).
TEST_F(DevServerEndToEndTest, TheCameraModesAndQualityLevelsChangeTheHubsPicture) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string cameraMode = "tap UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/CameraMode\n";
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(wait 1
screenshot cameras-orbit.png           # at the stored level, High on a first start
quality Low
wait 1
screenshot cameras-quality-low.png
quality High
wait 1
screenshot cameras-quality-high.png
)" + cameraMode + R"(wait 1
tap UICanvas/TopViews/OperationPromptView(Clone)/Close   # the camera-mode help, shown once
wait 2
drag 0.5 0.3 0.5 0.9 1                 # down the screen: the eye rises
wait 2
screenshot cameras-eyes-high.png
drag 0.5 0.9 0.5 0.3 1                 # up: it sinks
wait 2
screenshot cameras-eyes-low.png
)" + cameraMode + R"(wait 2
scroll 0.5 0.5 40                      # far closer than the body lets it
wait 3
screenshot cameras-orbit-close.png
expect-stored localconfig
)";
    const ProgramRun run = RunScript(server, "cameras.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    const auto shot = [this](const char* name) { return root_ / "run" / name; };
    EXPECT_GT(ChangedShare(shot("cameras-orbit.png"), shot("cameras-eyes-high.png")), 0.3f) << "another rig's view";
    EXPECT_GT(ChangedShare(shot("cameras-eyes-high.png"), shot("cameras-eyes-low.png")), 0.3f) << "another eye height";
    const PictureShares close = SharesOf(shot("cameras-orbit-close.png"));
    EXPECT_GT(close.red, SharesOf(shot("cameras-orbit.png")).red) << "closer to the car";
    EXPECT_LT(close.red, 0.9f) << "but not inside it";
    EXPECT_GT(ChangedShare(shot("cameras-quality-low.png"), shot("cameras-orbit.png")), 0.005f)
        << "the low level draws the car at 0.6 of the resolution, without antialiasing";
    EXPECT_LT(ChangedShare(shot("cameras-quality-high.png"), shot("cameras-orbit.png")), 0.002f) << "High again";
    KeepTheShots({"cameras-eyes-high.png", "cameras-eyes-low.png", "cameras-orbit-close.png", "cameras-quality-low.png",
                  "cameras-quality-high.png"});
}

// A head lamp switched on from the tool bar's light list glows: the bloom brightens the body and the
// scenery round the lamp, and leaves the far end of the car as it was.
TEST_F(DevServerEndToEndTest, ALampSwitchedOnFromTheLightListGlows) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(wait 1
tap UICanvas/TopViews/OperationPromptView(Clone)/Close   # the hub's first help, over the car
tap UICanvas/TopViews/ToolsView(Clone)/Top/Light
wait 1
screenshot lights-off.png
tap UICanvas/TopViews/ToolsView(Clone)/Top/Light/Lights/lamp_head
wait 1
screenshot lights-head-on.png
)";
    const ProgramRun run = RunScript(server, "lights.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    const auto brightness = [this](const char* shot, float x, float y) {
        const Color c = PixelOf(root_ / "run" / shot, x, y);
        return (c.r + c.g + c.b) / 3;
    };
    const struct {
        const char* spot;
        float x, y;
        bool glows;
    } spots[] = {{"the wall beside the lamp", 0.84f, 0.53f, true},
                 {"the body below it", 0.56f, 0.59f, true},
                 {"the bonnet above it", 0.62f, 0.50f, true},
                 {"the rear of the car", 0.35f, 0.42f, false},
                 {"the far wall", 0.78f, 0.35f, false}};
    for (const auto& s : spots) {
        const float off = brightness("lights-off.png", s.x, s.y), on = brightness("lights-head-on.png", s.x, s.y);
        if (s.glows)
            EXPECT_GT(on - off, 0.03f) << s.spot << ": " << off << " to " << on;
        else
            EXPECT_NEAR(on, off, 0.01f) << s.spot;
        RecordProperty(s.spot, std::to_string(on - off));
    }
    KeepTheShots({"lights-head-on.png", "lights-off.png"});
}

// Left alone on the hub (its one-time help hint, an endless animation, seen once), the app draws no
// frame that would look the same as the last: it keeps to its paced frames with next to no processor
// time, and shows the picture it showed.
TEST_F(DevServerEndToEndTest, AnAppLeftOnTheHubUsesUnderATenthOfACoreAndShowsTheSamePicture) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps =
        RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/Help
tap UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/Help
wait 1
screenshot idle-before.png
dump-tree idle-start.json
wait 10
dump-tree idle-end.json
screenshot idle-after.png
)";
    const auto run = root_ / "run";
    struct Sample {
        double processor = -1;
        std::chrono::steady_clock::time_point at;
    };
    Sample start, end;
    auto sample = [](Sample& s, pid_t process) {
        if (s.processor < 0) s = {testing_support::ProcessorSeconds(process), std::chrono::steady_clock::now()};
    };
    const ProgramRun result = RunScript(server, "idle.txt", steps, false, {}, [&](pid_t process) {
        if (std::filesystem::exists(run / "idle-start.json")) sample(start, process);
        if (std::filesystem::exists(run / "idle-end.json")) sample(end, process);
        return false;
    });
    ASSERT_EQ(result.status, 0) << result.err << server.Log();
    ASSERT_GE(start.processor, 0);
    ASSERT_GE(end.processor, 0);
    const double seconds = std::chrono::duration<double>(end.at - start.at).count();
    EXPECT_GE(seconds, 9);
    // What is left is the frames' logic: an unoptimised or sanitized build takes several times as long for it.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
    constexpr double kCores = 0.1;
#else
    constexpr double kCores = 1;
#endif
    const double cores = (end.processor - start.processor) / seconds;
    RecordProperty("cores", std::to_string(cores));
    EXPECT_LT(cores, kCores) << end.processor - start.processor << " s of processor time in " << seconds << " s";
    auto bytes = [&run](const char* file) {
        std::ifstream in(run / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_GT(bytes("idle-before.png").size(), 1000u);
    EXPECT_TRUE(bytes("idle-before.png") == bytes("idle-after.png"))
        << "the hub shows what it showed ten seconds before";
}

// The app is killed by the system after a paint change and before any save: the recovery snapshot
// written on the tool bar's tick holds the change, and the next start offers it and reopens the car
// painted as it was.
TEST_F(DevServerEndToEndTest, AKilledAppOffersTheRecoverySnapshotWithTheUnsavedChangeOnTheNextStart) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string steps = RegisterAndOpenTheSampleCar(server) + kToBluePaint + "wait 600\n";
    const auto run = root_ / "run";
    std::filesystem::create_directories(run);
    std::ofstream(run / "killed.txt") << steps;
    const std::vector<std::string> args = {"--script",      (run / "killed.txt").string(),
                                           "--data-dir",    Data().string(),
                                           "--cache-dir",   (root_ / "device" / "cache").string(),
                                           "--server",      server.Address(),
                                           "--mall-server", server.MallAddress()};
    // Killed as soon as the stored snapshot holds the blue body: the tool bar writes it on its next
    // tick after the change (every 30 s).
    const auto holdsTheBluePaint = [this] {
        const auto json = StoredOnTheDevice("plansnapshot");
        return json && json->find("1F4FBF") != std::string::npos;
    };
    const ProgramRun killed =
        testing_support::RunQuillaneKilledWhen(args, run, holdsTheBluePaint, std::chrono::seconds(240));
    ASSERT_EQ(killed.status, -1) << "killed, not ended: " << killed.err;
    ASSERT_TRUE(holdsTheBluePaint()) << killed.err;

    const ProgramRun next = RunScript(server, "next.txt", R"(until-view HomeView 120
tap UICanvas/TopViews/MessageBoxView(Clone)/Card/Buttons/Left
until-view DIYCarView 120
wait 2
screenshot recovered.png
)",
                                      false);
    ASSERT_EQ(next.status, 0) << next.err << server.Log();
    const PictureShares recovered = SharesOf(root_ / "run" / "recovered.png");
    EXPECT_GT(recovered.blue, 0.03f) << "the reopened car is blue";
    EXPECT_LT(recovered.red, 0.02f) << "no factory red body";
}

// A user opens the sample car, changes nothing and quits the app: no snapshot is kept, and the next
// start offers no recovery.
TEST_F(DevServerEndToEndTest, QuittingFromACarNobodyChangedLeavesNothingToRecoverOnTheNextStart) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const ProgramRun run = RunScript(server, "untouched.txt", RegisterAndOpenTheSampleCar(server) + "wait 3\n", false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile())) << "the tool bar kept a snapshot of a car nobody changed";

    const ProgramRun next = RunScript(server, "next.txt", "until-view HomeView 120\nwait 3\ndump-tree home.json\n");
    ASSERT_EQ(next.status, 0) << next.err << server.Log();
    std::ifstream tree(root_ / "run" / "home.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("HomeView(Clone)"), std::string::npos);
    EXPECT_EQ(text.find("MessageBoxView(Clone)"), std::string::npos) << "no recovery offer";
}

// From the home view through the garage to the personal plans of the sample car.
constexpr const char* kHomeToThePlans = R"(tap UICanvas/Views/HomeView(Clone)/Menu/Garage
until-view GarageView 60
wait 2                                 # the garage cars' pictures download
screenshot garage.png
tap UICanvas/Views/GarageView(Clone)/Content/Garage/Content/1011/Content
until-view PersonalPlansView 10
wait 2                                 # the covers download
)";

// A user paints the sample car blue and leaves the hub through the plan dialog, which creates the
// plan on the server under its name, style and tag and keeps it on the device. After a restart the
// user's plan list opens it again: the car comes back blue from the saved plan, whose dialog then
// offers its cover and submits to the same plan.
TEST_F(DevServerEndToEndTest, APlanSavedThroughTheDialogIsOpenedAgainAfterARestartWithItsPaint) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string dialog = "UICanvas/TopViews/EditPlanView(Clone)/";
    const std::string save = RegisterAndOpenTheSampleCar(server) + kToBluePaint +
                             PaintScreenToASavedPlan("蓝色街车", "plan-dialog-filled.png");
    const ProgramRun saved = RunScript(server, "save.txt", save, false);
    ASSERT_EQ(saved.status, 0) << saved.err << server.Log();
    EXPECT_EQ(saved.out, kLoggedInOutput);
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile())) << "leaving the hub discards the recovery snapshot";

    // The devserver's store, read with the user's session of the set-up: the plan under its name,
    // style series, category and tag, with a cover and the blue body.
    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const Models::PlanItem plan = plans[0];
    EXPECT_EQ(plan.Name, "蓝色街车");
    EXPECT_EQ(plan.CarId, 1011);
    EXPECT_EQ(plan.StyleSeriesId, 1);
    EXPECT_EQ(plan.StyleCategoryId, 11);
    EXPECT_EQ(plan.StyleTagIds, std::vector<int>{111});
    EXPECT_EQ(plan.AccessLevel, 0);
    // The cover went up: the car in the cover environment, shot round its centre.
    const PictureShares cover = SharesOf(root_ / "server" / "uploads" / std::filesystem::path(plan.Thumb).filename());
    EXPECT_GT(cover.blue, 0.1f) << plan.Thumb;
    EXPECT_LT(cover.empty, 0.05f) << "the cover environment fills the picture";
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plan.Guid);
    ASSERT_TRUE(record) << server.Log();
    ASSERT_TRUE(record->BodyColor && record->BodyColor->Color);
    EXPECT_EQ(record->BodyColor->Color->substr(0, 6), "1F4FBF") << "the blue swatch";
    EXPECT_EQ(record->Timestamp, plan.ModifyTime);

    // The device's copy "planconfig" + id deciphers to the same content.
    const std::optional<std::string> local = StoredOnTheDevice("planconfig" + std::to_string(plan.Id));
    ASSERT_TRUE(local);
    const auto localRecord = json::FromJson<Configs::PlanConfig>(*local);
    ASSERT_TRUE(localRecord);
    EXPECT_EQ(json::ToJson(*localRecord), json::ToJson(*record));

    // A restart on the same device: the plan opens from the user's list; the dialog of the car
    // shown is the saved plan's cover page, whose save goes to that plan.
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
)" + std::string(kHomeToThePlans) + R"(tap UICanvas/Views/PersonalPlansView(Clone)/Contents/Plans/Content/0
wait 0.5
tap UICanvas/Views/PersonalPlansView(Clone)/Contents/Plans/Content/0/Select/OpenPlan/Btn
until-view CarLoadingView 10
until-view DIYCarView 120
wait 2                                 # the backdrop has faded, the menu and the tool bar are in
screenshot plan-reopened.png
tap UICanvas/Views/DIYCarView(Clone)/Return
wait 1
screenshot plan-cover-page.png
tap )" + dialog + R"(CoverPage/Bottom/Save
until-view PersonalPlansView 60        # submitted: the dialog leaves the hub for the plans
)",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    const std::string log = server.Log();
    EXPECT_NE(log.find("POST /Api/Plans/GetPrivatePlan 200"), std::string::npos) << log;
    const PictureShares shares = SharesOf(root_ / "run" / "plan-reopened.png");
    EXPECT_GT(shares.blue, 0.03f) << "the reopened car is blue";
    EXPECT_LT(shares.red, 0.02f) << "no factory red body";
    const std::vector<Models::PlanItem> after = PlansOnTheServer();
    ASSERT_EQ(after.size(), 1u) << "no second plan";
    EXPECT_EQ(after[0].Id, plan.Id);
    EXPECT_GT(after[0].ModifyTime, plan.ModifyTime) << "the reopened plan was submitted";
    KeepTheShots({"plan-dialog-filled.png", "plan-reopened.png", "plan-cover-page.png"});
}

// A user saves two plans of the sample car, finds them in the garage under the car's plans, copies
// the newer, deletes it, renames the older through the plan dialog and opens the renamed one into
// the hub, blue as it was saved.
TEST_F(DevServerEndToEndTest, TheGarageListsTheSavedPlansWhichAreCopiedDeletedRenamedAndOpenedByTaps) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string plans = "UICanvas/Views/PersonalPlansView(Clone)/Contents/";
    const std::string tools = plans + "Others/Details/Tools/";
    const std::string name = "UICanvas/TopViews/EditPlanView(Clone)/ContentPage/Name";
    const std::string steps = RegisterAndOpenTheSampleCar(server) + kToBluePaint +
                              PaintScreenToASavedPlan("蓝色街车", "first.png") +
                              R"(tap UICanvas/Views/VehiclesView(Clone)/Bottom/rightJustified/RetrofitMode
until-view DIYCarView 120
wait 2
)" + kToBluePaint + PaintScreenToASavedPlan("第二方案", "second.png") +
                              R"(tap UICanvas/Views/VehiclesView(Clone)/TopMenu/LeftJustify/Return
until-view VehicleBrandsView 10
tap UICanvas/Views/VehicleBrandsView(Clone)/TopMenu/LeftJustify/Return
until-view HomeView 10
)" + kHomeToThePlans + "tap " +
                              plans + R"(Plans/Content/0
wait 0.5
screenshot personal-plans.png
tap )" + tools + R"(Copy
wait 2                                 # the copy comes first
tap )" + plans + R"(Plans/Content/0
wait 0.5
tap )" + tools + R"(Del
tap UICanvas/TopViews/MessageBoxView(Clone)/Card/Buttons/Right
wait 2
tap )" + plans + R"(Plans/Content/1
wait 0.5
tap )" + tools + R"(Edit
tap )" + name + R"(
key Backspace
key Backspace
key Backspace
key Backspace
type 改名街车
tap UICanvas/TopViews/EditPlanView(Clone)/ContentPage/Save
wait 4                                 # saved: the waiting overlay's ending has faded
screenshot plan-renamed.png
tap )" + plans + R"(Plans/Content/1/Select/OpenPlan/Btn
until-view CarLoadingView 10
until-view DIYCarView 120
wait 2
screenshot plan-opened.png
)";
    const ProgramRun run = RunScript(server, "garage.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    std::vector<std::string> names;
    for (const Models::PlanItem& plan : PlansOnTheServer()) names.push_back(plan.Name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"改名街车", "第二方案"})) << "the copy was deleted, the first renamed";
    const std::string log = server.Log();
    EXPECT_NE(log.find("POST /Api/Plans/CopyPlan 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /Api/Plans/DeletePlan 200"), std::string::npos) << log;
    const PictureShares shares = SharesOf(root_ / "run" / "plan-opened.png");
    EXPECT_GT(shares.blue, 0.03f) << "the opened plan's car is blue";
    KeepTheShots({"garage.png", "personal-plans.png", "plan-renamed.png", "plan-opened.png"});
}

// Another user's vote for the second unpublished model is in; a user opens the first one from the
// latest models, logs in at the vote, votes, and sees the ranking from the home screen.
TEST_F(DevServerEndToEndTest, AUserVotesForAnUnpublishedModelAndSeesTheRanking) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    Register(server, "13800000003", "other-pass-3");
    std::optional<HTTPStatus> voted;
    APIHelper::VoteCarStyle(2029,
                            [&voted](std::optional<Models::Empty>, HTTPStatus s, const std::string&) { voted = s; });
    ASSERT_TRUE(RunUntil([&voted] { return voted.has_value(); }));
    ASSERT_EQ(voted, HTTPStatus::OK) << server.Log();
    Register(server, "13800000004", "voter-pass-4");
    const std::string vehicles = "UICanvas/Views/VehiclesView(Clone)";
    const std::string login = vehicles + "/LoginView(Clone)/LoginPage";
    const std::string voting = vehicles + "/VotingView(Clone)/OrdinaryVotingPage";
    const std::string steps = std::string(kAgreement) + kStartupPagesToHome +
                              R"(tap UICanvas/Views/HomeView(Clone)/Menu/VehicleBrands
until-view VehicleBrandsView 60
tap UICanvas/Views/VehicleBrandsView(Clone)/TopMenu/LeftJustify/LatestOnline
wait 1
tap UICanvas/Views/VehicleBrandsView(Clone)/Content/LatestOnline/Content/0
until-view VehiclesView 10
wait 2                                 # the picture downloads
screenshot vehicle-unpublished.png
tap )" + vehicles + R"(/RankAndVote/VoteBtn
tap )" + vehicles + R"(/LoginView(Clone)/MainPage/Login
tap )" + login + R"(/InputPhoneNum/InputField
type 13800000004
tap )" + login + R"(/InputPassword/InputField
type voter-pass-4
tap )" + login + R"(/Login
wait 2                                 # signed in: the voting page fades in
screenshot voting.png
tap )" + voting + R"(/Buttons/OrdinaryVoting
wait 0.6
screenshot vote-success.png
wait 2                                 # back on the voting page, its button spent
screenshot voted.png
tap )" + voting + R"(/Close
tap )" + vehicles + R"(/TopMenu/LeftJustify/Return
until-view VehicleBrandsView 10
tap UICanvas/Views/VehicleBrandsView(Clone)/TopMenu/LeftJustify/Return
until-view HomeView 10
tap UICanvas/Views/HomeView(Clone)/Menu/Ranking
until-view RankingView 10
wait 2                                 # the models' pictures download
screenshot ranking.png
)";
    const ProgramRun run = RunScript(server, "vote.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    std::optional<Models::GarageOverview> overview;
    APIHelper::GetGarageOverview([&overview](std::optional<Models::GarageOverview> o, HTTPStatus) { overview = o; });
    ASSERT_TRUE(RunUntil([&overview] { return overview.has_value(); }));
    EXPECT_EQ(overview->Order, (std::vector<int>{1029, 2029}));
    ASSERT_TRUE(overview->VotingRanking);
    EXPECT_EQ(overview->VotingRanking->counts, (std::vector<int>{1, 1})) << "the app's vote and the other user's";
    KeepTheShots({"vehicle-unpublished.png", "voting.png", "vote-success.png", "voted.png", "ranking.png"});
}

// A new user at a 16:9 and at a 4:3 window, with the demo account scripts/run adds to a fresh devserver
// data folder (its default phone and password, the password on the input): from the first start
// through the agreement, the catalogue, the login, the loading screen and the hub to the body paint
// screen, where a swatch paints the body, and through the plan dialog to a saved plan, which the
// server then lists under its name with that paint. The screenshots of each step, named with the
// window's shape, go to the docs.
struct WindowShape {
    const char* name;
    const char* size;
    const char* shots;  // the start of the screenshots' names
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

class FirstRunAtWindowShapes : public DevServerEndToEndTest, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(FirstRunAtWindowShapes, ANewUserGoesFromTheFirstStartToASavedPlanWithTheDemoAccount) {
    constexpr const char* kDemoPhone = "13800000000";
    constexpr const char* kDemoPassword = "quillane-demo";
    const ProgramRun added =
        testing_support::RunDevServer({"--data", (root_ / "server").string(), "--add-account", kDemoPhone},
                                      std::string(kDemoPassword) + "\n", root_ / "add-account");
    ASSERT_EQ(added.status, 0) << added.err;
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string shots = GetParam().shots;
    const std::string steps =
        "until-view ProtocolView 120\nwait 1\nscreenshot " + shots + "agreement.png\n" + kAgreement +
        kStartupPagesToHome + "screenshot " + shots + "home.png\n" + HomeToTheHub(kDemoPhone, kDemoPassword, shots) +
        "tap UICanvas/TopViews/OperationPromptView(Clone)/Close   # the first start's help card: 知道了\nwait 1\nscreenshot " +
        shots + "hub.png\n" + kToBluePaint + "screenshot " + shots + "paint.png\n" +
        PaintScreenToASavedPlan("我的第一台车", shots + "plan-dialog.png") + "wait 0.8\nscreenshot " + shots +
        "saved.png\n";
    const ProgramRun run = RunScript(server, "first-run.txt", steps, false, {"--window-size", GetParam().size});
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    EXPECT_EQ(run.out, kLoggedInOutput);

    // The devserver lists the demo account's plan under its name, with the blue body.
    Bind(server, "device-first-run-check");
    std::optional<HTTPStatus> status;
    UserHelper::Login(kDemoPhone, kDemoPassword, "", [&status](HTTPStatus s) { status = s; });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    ASSERT_EQ(status, HTTPStatus::OK) << server.Log();
    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0].Name, "我的第一台车");
    EXPECT_EQ(plans[0].CarId, 1011);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->BodyColor && record->BodyColor->Color) << server.Log();
    EXPECT_EQ(record->BodyColor->Color->substr(0, 6), "1F4FBF") << "the blue swatch";
    EXPECT_TRUE(StoredOnTheDevice("planconfig" + std::to_string(plans[0].Id))) << "the device keeps its copy";

    std::vector<std::string> names;
    for (const char* step : {"agreement", "home", "brands", "vehicles", "login", "loading", "car-in-environment", "hub",
                             "paint", "plan-dialog", "saved"})
        names.push_back(shots + step + ".png");
    KeepTheShots(names);
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstRunAtWindowShapes,
                         ::testing::Values(WindowShape{"Wide16x9", "1280x720", "first-run-16x9-"},
                                           WindowShape{"Classic4x3", "1024x768", "first-run-4x3-"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    std::vector<std::string> options;
    const char* fault;
    const char* afterAgreement;  // the steps between the agreement and the start-up pages
    const char* expectedInLog;
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class DevServerFaults : public DevServerEndToEndTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault once on a first install: the app ends at the retry dialog (and gets through it) or goes
// on as it should, never crashes, and leaves every stored object readable.
TEST_P(DevServerFaults, AFaultEndsAtTheRetryDialogOrIsRiddenOutAndLeavesTheStoreReadable) {
    const FaultCase& c = GetParam();
    std::vector<std::string> options = c.options;
    options.push_back("--faults-enabled");
    DevServerProcess server(root_ / "server", root_ / "server.log", options);
    ASSERT_TRUE(server.AddFault(c.fault));
    // The start-up pictures download in the background once the home screen shows; under a loaded
    // machine that can take longer than the common steps wait, so this run stays on a while.
    const ProgramRun run =
        RunScript(server, "first.txt", std::string(kAgreement) + c.afterAgreement + kStartupPagesToHome + "wait 8\n");
    EXPECT_EQ(run.status, 0) << run.err << server.Log();
    EXPECT_EQ(run.out, "top view: HomeView\n");
    EXPECT_TRUE(std::regex_search(server.Log(), std::regex(c.expectedInLog))) << server.Log();
    ExpectEveryStoredObjectReads();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DevServerFaults,
    ::testing::Values(FaultCase{"HttpStatus",
                                {},
                                R"({"path":"Api/Config/GetConfig","kind":"status","value":500})",
                                kRetry,
                                "POST /Api/Config/GetConfig 500[^]*POST /Api/Config/GetConfig 200"},
                      FaultCase{"CutBody",
                                {},
                                R"({"path":"Api/Config/GetConfig","kind":"cut"})",
                                kRetry,
                                "POST /Api/Config/GetConfig 200[^]*POST /Api/Config/GetConfig 200"},
                      FaultCase{"TruncatedBody",
                                {},
                                R"({"path":"Api/Cars/GetCars","kind":"truncate"})",
                                kRetry,
                                "POST /Api/Cars/GetCars 200[^]*POST /Api/Cars/GetCars 200"},
                      FaultCase{"Delay",
                                {},
                                R"({"path":"Api/Config/GetConfig","kind":"delay","value":3000})",
                                "",
                                "POST /Api/Config/GetConfig 200"},
                      // Signed downloads answered 401: the start-up goes on without the pictures.
                      FaultCase{"UnauthorizedDownload",
                                {"--signed-links"},
                                R"({"path":"cloud/","kind":"status","value":401,"count":-1})",
                                "",
                                "GET /cloud/pictures/startup-[^ ]+ 401"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The app's own session and plan store against the devserver: what the program does once its
// plan screens exist, and what survives a restart of both.
class DevServerSessionTest : public DevServerEndToEndTest {
protected:
    static constexpr const char* kPhone = "13800000001";
    MessageBoxView* Box() const { return canvas_->GetInChildren<MessageBoxView>(); }
};

TEST_F(DevServerSessionTest,
       ALoggedInSessionSavesAPlanThatARestartOfTheServerAndTheAppFindsAgainUntilTheSessionExpires) {
    auto server = std::make_unique<DevServerProcess>(root_ / "server", root_ / "server.log");
    Bind(*server, "device-e2e");
    std::optional<HTTPStatus> status;
    APIHelper::ApplySMS("86", kPhone, 0, 0, [&status](std::optional<Models::Empty>, HTTPStatus s) { status = s; });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    ASSERT_EQ(*status, HTTPStatus::OK);
    const std::string code = server->CodeFor(kPhone);
    ASSERT_EQ(code.size(), 6u) << server->Log();
    status.reset();
    UserHelper::Register(kPhone, "secret-pass-1", code, [&status](HTTPStatus s) { status = s; });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    ASSERT_EQ(*status, HTTPStatus::OK);
    ASSERT_FALSE(UserHelper::OpenId.empty());

    // A new plan saved under a name, as the save dialog asks for it.
    auto item = std::make_shared<Models::CarItem>();
    item->Style = std::make_shared<Models::CarStyle>();
    item->Style->Code = "LCGT01";
    CarHelper::CarItem = item;
    PlanHelper::NewBlankPlan(1011, 0);
    PlanHelper::Save();
    Frames(1);
    ASSERT_TRUE(Box());
    Box()->inputField->SetText("我的岚驰");
    Click(Box()->leftBtn->GetSceneObject());
    ASSERT_TRUE(RunUntil([] { return PlanHelper::Info->Id > 0; }));
    const int id = PlanHelper::Info->Id;
    const std::string guid = PlanHelper::Info->Guid, timestamp = *PlanHelper::Data()->Timestamp;
    EXPECT_EQ(server->Log().find("secret-pass-1"), std::string::npos);
    server->Stop();

    // Neither the password nor the session token is kept in the clear.
    {
        std::ifstream in(root_ / "server" / "devserver.sqlite", std::ios::binary);
        const std::string file(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(file.find("secret-pass-1"), std::string::npos);
        EXPECT_NE(file.find(kPhone), std::string::npos);
    }

    // Both restart: the stored session is restored and the plan list holds the plan.
    server = std::make_unique<DevServerProcess>(root_ / "server", root_ / "server.log",
                                                std::vector<std::string>{"--faults-enabled"});
    Restart();
    BuildScene();
    Bind(*server, "device-e2e");
    UserHelper::Init();
    ASSERT_FALSE(UserHelper::OpenId.empty());
    status.reset();
    PlanHelper::GetPlans([&status](HTTPStatus s) { status = s; });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    ASSERT_EQ(*status, HTTPStatus::OK) << server->Log();
    ASSERT_TRUE(PlanHelper::Plans());
    ASSERT_EQ(PlanHelper::Plans()->size(), 1u);
    EXPECT_EQ(PlanHelper::Plans()->at(0).Id, id);
    EXPECT_EQ(PlanHelper::Plans()->at(0).Name, "我的岚驰");
    EXPECT_EQ(PlanHelper::Plans()->at(0).ModifyTime, timestamp);
    std::shared_ptr<Configs::PlanConfig> record;
    status.reset();
    APIHelper::GetPrivatePlan<Configs::PlanConfig>(guid, "", [&](std::shared_ptr<Configs::PlanConfig> r, HTTPStatus s) {
        record = std::move(r);
        status = s;
    });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Timestamp, timestamp);

    // The session expires on the server: the next call that needs it ends the session on the device,
    // with the server's message, and the stored objects stay readable.
    ASSERT_TRUE(server->AddFault(R"({"path":"Api/Plans/GetPlans","kind":"expire-session"})"));
    std::vector<std::string> errors;
    EventHelper::OnErrorEvent.Subscribe([&errors](int, const std::string& text) { errors.push_back(text); });
    status.reset();
    APIHelper::GetPlans([&status](std::optional<std::vector<Models::PlanItem>>, HTTPStatus s) { status = s; });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    EXPECT_EQ(*status, HTTPStatus::UnAuth);
    EXPECT_TRUE(UserHelper::OpenId.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"登录已过期，请重新登录！"});
    EXPECT_FALSE(StorageHelper::Reads("auth"));
    EXPECT_TRUE(StorageHelper::Read<Configs::PlanConfig>("planconfig" + std::to_string(id), true));
    ExpectEveryStoredObjectReads(dataDir_);
}

// A call whose signature does not hold gets the error envelope, whatever it asks for.
TEST_F(DevServerSessionTest, ACallWhoseSignatureDoesNotHoldGetsTheErrorEnvelope) {
    DevServerProcess server(root_ / "server", root_ / "server.log");
    httplib::Client client("127.0.0.1", std::stoi(server.Address().substr(17)));
    server_protocol::ReceivedRequest request;
    request.fields = {{"entcode", ""}};
    char stamp[15];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", std::gmtime(&now));
    request.headers = {{"version", "v2"}, {"deviceid", "d1"}, {"noncestr", "42"}, {"timestamp", stamp}};
    const std::string sign = server_protocol::ExpectedSign(request, "");
    struct Case {
        const char* name;
        std::string sign, body;
        int code;
    };
    for (const Case& c :
         {Case{"as signed", sign, "entcode=", 0}, Case{"a field changed after signing", sign, "entcode=x", 1},
          Case{"another sign", std::string(32, 'A'), "entcode=", 1}}) {
        httplib::Headers headers(request.headers.begin(), request.headers.end());
        headers.emplace("sign", c.sign);
        const auto reply = client.Post("/Api/Cars/GetCars", headers, c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, 200) << c.name;
        const auto envelope = json::Value::Parse(reply->body);
        ASSERT_TRUE(envelope) << c.name;
        const auto code = envelope->Find("Code");
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(code->AsInt64(), c.code) << c.name << ": " << reply->body;
    }
}

}  // namespace

// The free-hand paint screen, from the hub's colour group, on a saved blue plan: a red pencil stroke
// shows on the body; the app killed right after it still has the stroke when it opens the plan
// again; there a full-strength red fill covers the body, undo takes it away, redo brings it back and
// clear takes all the paint away.
TEST_F(DevServerEndToEndTest, FreeHandPaintShowsOnTheBodyAndOutlivesAKilledApp) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string screen = "UICanvas/Views/P3dDiyColorView(Clone)/Contents/Custom/";
    const std::string drum = "tap " + screen + "BrushTool/Viewport/Content/";
    const std::string size = "0.755 0.868 0.9 0.868 0.3";  // the size slider to its end: a fill at full strength
    const std::string toPaint = R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Color
tap UICanvas/Views/DIYCarView(Clone)/Menus/ColorSub/Graffiti
until-view P3dDiyColorView 10
wait 5                                 # the trial notice has faded
)";
    const ProgramRun saved = RunScript(
        server, "save.txt",
        RegisterAndOpenTheSampleCar(server) + kToBluePaint + PaintScreenToASavedPlan("涂鸦车", "dialog.png"), false);
    ASSERT_EQ(saved.status, 0) << saved.err << server.Log();
    const std::string toTheScreen = "until-view HomeView 120\nopen-plan 涂鸦车\nuntil-view DIYCarView 120\nwait 2\n" +
                                    toPaint + "tap " + screen + "Colors/2\n";

    const auto stroked = root_ / "run" / "free-paint-pencil.png";
    const ProgramRun killed = RunScript(
        server, "stroke.txt",
        toTheScreen + "screenshot free-paint-before.png\n" +
            "drag 0.35 0.5 0.6 0.55 1\nwait 1                                 # the stroke has ended and shows\nscreenshot free-paint-pencil.png\nwait 600\n",
        false, {}, [&stroked](pid_t) { return std::filesystem::exists(stroked); });
    EXPECT_EQ(killed.status, -1) << "killed after the stroke: " << killed.err;
    ASSERT_TRUE(std::filesystem::exists(stroked)) << killed.err << server.Log();

    const ProgramRun reopened =
        RunScript(server, "reopen.txt",
                  toTheScreen + "screenshot free-paint-reopened.png\n" + drum + "Film\nwait 1\n" + drum +
                      "Spray\nwait 1\n" + drum + "Fill\nwait 1\ndrag " + size +
                      "\ntap-at 0.62 0.45     # on the bonnet, which the part picker flashes\nwait 2\n" +
                      "screenshot free-paint-fill.png\ntap " + screen +
                      "OtherTool/Undo\nwait 0.5\nscreenshot free-paint-undo.png\n" + "tap " + screen +
                      "OtherTool/Redo\nwait 0.5\nscreenshot free-paint-redo.png\ntap " + screen +
                      "OtherTool/ClearAll\nwait 0.5\nscreenshot free-paint-clear.png\n",
                  false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    // The share of reddish pixels (red paint, and the pink of it in the light) on the car above the
    // part picker, over the picture's before any paint, where the red skirts count as well (the
    // picker's highlight moves when a tap picks a part).
    const auto reddish = [this](const char* name) {
        const Texture2D picture = testing_support::PictureAt(root_ / "run" / name);
        int count = 0;
        for (int y = picture.Height() * 2 / 5; y < picture.Height() * 17 / 20; ++y)  // rows from the bottom
            for (int x = picture.Width() / 4; x < picture.Width() * 17 / 20; ++x) {
                const Rgba8 p = Rgba8::FromColor(picture.GetPixel(x, y));
                count += p.r > p.g + 40 && p.r > p.b + 40;
            }
        return static_cast<float>(count) / static_cast<float>(picture.Width() * picture.Height());
    };
    const float before = reddish("free-paint-before.png");
    const auto red = [&reddish, before](const char* name) { return reddish(name) - before; };
    const float stroke = red("free-paint-pencil.png");
    EXPECT_GT(stroke, 0.005f) << "the red stroke shows on the blue body";
    EXPECT_NEAR(red("free-paint-reopened.png"), stroke, 0.001f) << "the killed app's stroke came back from the cache";
    const float fill = red("free-paint-fill.png");
    EXPECT_GT(fill, stroke + 0.02f) << "the fill covers the bonnet in red";
    EXPECT_NEAR(red("free-paint-undo.png"), stroke, 0.001f) << "undo leaves the stroke";
    EXPECT_NEAR(red("free-paint-redo.png"), fill, 0.001f) << "redo brings the fill back";
    EXPECT_NEAR(red("free-paint-clear.png"), 0, 0.001f) << "clear takes all the paint away";
    KeepTheShots({"free-paint-pencil.png", "free-paint-fill.png", "free-paint-undo.png", "free-paint-clear.png"});
}

// --- the running-gear screens

// From the hub to the rim screen and its product card, the colour, undo to the factory wheels and
// redo, then the tyre screen, and the plan saved through the dialog and opened again.
TEST_F(DevServerEndToEndTest, RimsAndTyresChosenOnTheirScreensAreUndoneRedoneAndKeptInThePlan) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string rim = "UICanvas/Views/RimView(Clone)/";
    const std::string page = rim + "Tabs/Contents/Page0/";
    const std::string tools = "UICanvas/TopViews/ToolsView(Clone)/Tools/Mask/Menus/";
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(screenshot wheels-hub.png
tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Rim
until-view RimView 10
wait 1.5                               # the tab panel has slid in
screenshot wheels-rim-styles.png
tap )" + page + R"(Style/Spoke
wait 1
tap )" + page + R"(Items(Clone)/Viewport/Content/10112
wait 3                                 # downloaded and fitted
screenshot wheels-rim-card.png
tap )" + rim + R"(ProductDetailView(Clone)/Colors/101122
wait 1
screenshot wheels-rim-colour.png
tap )" + tools + R"(Undo
wait 0.5
tap )" + tools + R"(Undo
wait 1
screenshot wheels-undone.png
tap UICanvas/TopViews/ToolsView(Clone)/Fold   # the whole tool column, with redo
wait 1
tap )" + tools + R"(Redo
wait 0.5
tap )" + tools + R"(Redo
wait 0.5
tap )" + tools + R"(Redo
wait 1
screenshot wheels-redone.png
tap )" + rim + R"(Tabs/Menus/Menu1
wait 1.5                               # the parameter page is up
tap )" + rim + R"(Tabs/Contents/Page1/RimParameter/Diameter/Plus
wait 0.5
tap )" + rim + R"(Tabs/Contents/Page1/Switch/TireParameter
wait 1
tap )" + rim + R"(Tabs/Contents/Page1/TireParameter/BValue/Minus
wait 1
screenshot wheels-parameters.png
tap )" + rim + R"(Return
until-view DIYCarView 10
wait 1
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Tire
until-view TireView 10
wait 1.5
tap UICanvas/Views/TireView(Clone)/Tabs/Contents/Page0/Style/Choice
wait 1
tap UICanvas/Views/TireView(Clone)/Tabs/Contents/Page0/Items(Clone)/Viewport/Content/90103
wait 3
screenshot wheels-tyre.png
tap UICanvas/Views/TireView(Clone)/Return
until-view DIYCarView 10
wait 1
)" + HubToASavedPlan("轮毂街车", "wheels-plan-dialog.png");
    const ProgramRun run = RunScript(server, "wheels.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();

    KeepTheShots({"wheels-rim-styles.png", "wheels-rim-card.png", "wheels-rim-colour.png", "wheels-parameters.png",
                  "wheels-tyre.png"});

    // The saved plan holds the front axle's rim, its second colour and the tyre; opened again after a
    // restart, the car wears them.
    const std::vector<Models::PlanItem> plans = PlansOnTheServer();
    ASSERT_EQ(plans.size(), 1u);
    const std::shared_ptr<Configs::PlanConfig> record = PlanOnTheServer(plans[0].Guid);
    ASSERT_TRUE(record && record->FrontWheel && record->RearWheel) << server.Log();
    EXPECT_EQ(record->FrontWheel->RimId, 10112);
    EXPECT_EQ(record->FrontWheel->RimColorId, 101122);
    ASSERT_TRUE(record->FrontWheel->Tire);
    EXPECT_EQ(record->FrontWheel->Tire->Id, 90103);
    EXPECT_EQ(record->FrontWheel->RimSize, 19) << "one inch up";
    EXPECT_EQ(record->FrontWheel->Tire->BValue, 40) << "a lower profile";
    EXPECT_EQ(record->RearWheel->RimId, 0) << "the rear axle keeps its factory rim";
    const ProgramRun reopened = RunScript(server, "reopen.txt", R"(until-view HomeView 120
open-plan 轮毂街车
until-view DIYCarView 120
wait 2
screenshot wheels-reopened.png
)",
                                          false);
    ASSERT_EQ(reopened.status, 0) << reopened.err << server.Log();
    EXPECT_GT(
        ChangedShare(root_ / "run" / "wheels-hub.png", root_ / "run" / "wheels-reopened.png", 0.4f, 0.5f, 0.55f, 0.75f),
        0.05f)
        << "the reopened car wears the saved front rim";
    EXPECT_GT(ChangedShare(root_ / "run" / "wheels-rim-styles.png", root_ / "run" / "wheels-rim-card.png", 0.3f, 0.3f,
                           0.9f, 0.7f),
              0.01f)
        << "the fitted rim shows on the car";
    EXPECT_LT(ChangedShare(root_ / "run" / "wheels-rim-styles.png", root_ / "run" / "wheels-undone.png", 0.3f, 0.3f,
                           0.9f, 0.7f),
              0.002f)
        << "undone to the factory wheels";
}

// A rim's and a tyre's bundle download each failing once (an error status, a cut connection): the tile
// tells so and the car keeps its wheels; a second tap fits the product.
TEST_F(DevServerEndToEndTest, AProductDownloadThatFailsOnceLeavesTheCarAloneAndASecondTapFitsIt) {
    DevServerProcess server(root_ / "server", root_ / "server.log", {"--faults-enabled"});
    ASSERT_TRUE(server.AddFault(R"({"path":"assets/bundles/part-rim-bronze.bundle","kind":"status","value":500})"));
    ASSERT_TRUE(server.AddFault(R"({"path":"assets/bundles/part-tyre-street.bundle","kind":"cut"})"));
    const std::string rim = "UICanvas/Views/RimView(Clone)/Tabs/Contents/Page0/";
    const std::string tyre = "UICanvas/Views/TireView(Clone)/Tabs/Contents/Page0/";
    const std::string steps = RegisterAndOpenTheSampleCar(server) + R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Wheel
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Rim
until-view RimView 10
wait 1.5
tap )" + rim + R"(Style/Mesh
wait 1
screenshot failing-before.png
tap )" + rim + R"(Items(Clone)/Viewport/Content/10114
wait 2
screenshot wheels-download-failed.png
tap )" + rim + R"(Items(Clone)/Viewport/Content/10114
wait 3
screenshot failing-rim-again.png
tap UICanvas/Views/RimView(Clone)/Return
until-view DIYCarView 10
wait 1
tap UICanvas/Views/DIYCarView(Clone)/Menus/WheelSub/Tire
until-view TireView 10
wait 1.5
tap )" + tyre + R"(Style/Choice
wait 1
tap )" + tyre + R"(Items(Clone)/Viewport/Content/90102
wait 2
dump-tree failing-tyre.json
tap )" + tyre + R"(Items(Clone)/Viewport/Content/90102
wait 3
dump-tree failing-tyre-again.json
)";
    const ProgramRun run = RunScript(server, "failing.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();
    const std::string log = server.Log();
    for (const char* answered :
         {"GET /assets/bundles/part-rim-bronze.bundle 500", "GET /assets/bundles/part-rim-bronze.bundle 200",
          "GET /assets/bundles/part-tyre-street.bundle 200"})
        EXPECT_NE(log.find(answered), std::string::npos) << answered << "\n" << log;
    const auto run_ = root_ / "run";
    EXPECT_LT(ChangedShare(run_ / "failing-before.png", run_ / "wheels-download-failed.png", 0.42f, 0.6f, 0.52f, 0.72f),
              0.002f)
        << "nothing half-fitted (the message shows above the wheel)";
    EXPECT_GT(ChangedShare(run_ / "failing-before.png", run_ / "failing-rim-again.png", 0.4f, 0.5f, 0.55f, 0.72f),
              0.01f)
        << "the second tap fits the rim";
    const auto card = [&run_](const char* tree) {
        std::ifstream in(run_ / tree);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find("TireView(Clone)/ProductDetailView(Clone)\"") != std::string::npos;
    };
    EXPECT_FALSE(card("failing-tyre.json")) << "no card for a tyre that did not arrive";
    EXPECT_TRUE(card("failing-tyre-again.json"));
    KeepTheShots({"wheels-download-failed.png"});
}

// --- the spray-paint hub

// The sample spray-paint plan, which the devserver gives to an account it adds with the sample
// content, is listed in the garage under its car and opens in the spray-paint hub with its reduced
// menu; a stroke on the free-hand paint screen shows on the body, and the hub is left through the
// save-and-exit prompt, which submits the plan and returns to the plans.
TEST_F(DevServerEndToEndTest, TheSampleSprayPaintPlanOpensInItsHubFromTheGarageAndIsSavedOnLeaving) {
    constexpr const char* kPhone = "13800000031";
    constexpr const char* kPassword = "spray-pass-1";
    const ProgramRun added = testing_support::RunDevServer(
        {"--content", SAMPLE_CONTENT_DIR, "--data", (root_ / "server").string(), "--add-account", kPhone},
        std::string(kPassword) + "\n", root_ / "add-account");
    ASSERT_EQ(added.status, 0) << added.err;
    DevServerProcess server(root_ / "server", root_ / "server.log", {});
    const std::string login = "UICanvas/Views/GarageView(Clone)/LoginView(Clone)/";
    const std::string plans = "UICanvas/Views/PersonalPlansView(Clone)/Contents/Plans/Content/0";
    const std::string hub = "UICanvas/Views/P3dDiyCarView(Clone)/";
    const std::string paint = "UICanvas/Views/P3dDiyColorView(Clone)/";
    const std::string steps = std::string(kAgreement) + kStartupPagesToHome +
                              "tap UICanvas/Views/HomeView(Clone)/Menu/Garage\ntap " + login + "MainPage/Login\ntap " +
                              login + "LoginPage/InputPhoneNum/InputField\ntype " + kPhone + "\ntap " + login +
                              "LoginPage/InputPassword/InputField\ntype " + kPassword + "\ntap " + login +
                              "LoginPage/Login\n" +
                              R"(wait 3                                 # signed in: the garage lists the plans' cars
tap UICanvas/Views/GarageView(Clone)/Content/Garage/Content/1011/Content
until-view PersonalPlansView 10
wait 2                                 # the covers download
tap )" + plans + R"(
wait 0.5
screenshot spray-plans.png
tap )" + plans + R"(/Select/OpenPlan/Btn
until-view CarLoadingView 10
until-view P3dDiyCarView 120
wait 2                                 # the backdrop has faded, the menu and the tool bar are in
tap UICanvas/TopViews/OperationPromptView(Clone)/Close   # the first car's help card
wait 1
dump-tree spray-hub.json
tap )" + hub + R"(Menus/Color
wait 0.5
screenshot spray-hub.png
tap )" + hub + R"(Menus/ColorSub/CarBody
until-view P3dDiyColorView 10
wait 5                                 # the trial notice has faded
tap )" + paint + R"(Contents/Custom/Colors/5
screenshot spray-before.png
drag 0.35 0.5 0.6 0.55 1
wait 0.2                               # the stroke has ended
screenshot spray-stroke.png
tap )" + paint + R"(Return
until-view P3dDiyCarView 10
wait 1
tap )" + hub + R"(Return
wait 0.5
screenshot spray-save-prompt.png
tap UICanvas/TopViews/MessageBoxView(Clone)/Card/Buttons/Left   # save
until-view PersonalPlansView 60        # saved: the hub returns to the plans
)";
    const ProgramRun run = RunScript(server, "spray.txt", steps, false);
    ASSERT_EQ(run.status, 0) << run.err << server.Log();

    // The hub's menu: its own entries in, the ones it never has hidden or gone.
    std::ifstream in(root_ / "run" / "spray-hub.json");
    const auto tree = json::Value::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(tree);
    std::map<std::string, bool> active;
    for (size_t i = 0; i < tree->Size(); ++i)
        active[*(*tree)[i].Find("path")->AsString()] = *(*tree)[i].Find("active")->AsBool();
    struct Entry {
        const char* path;
        std::optional<bool> active;  // none: not in the hub at all
    };
    for (const Entry& e :
         {Entry{"Menus/Color", true}, Entry{"Menus/ColorSub/CarBody", true}, Entry{"Menus/Wheel", true},
          Entry{"Menus/Performance", true}, Entry{"Menus/Recommend", false}, Entry{"Menus/Exterior", false},
          Entry{"Menus/PerformanceSub/Exhaust", false}, Entry{"Menus/ColorSub/Graffiti", {}},
          Entry{"Menus/InteriorSub", {}}, Entry{"Menus/XiangPian", {}}}) {
        const auto found = active.find("/UICanvas/Views/P3dDiyCarView(Clone)/" + std::string(e.path));
        EXPECT_EQ(found == active.end() ? std::nullopt : std::optional<bool>(found->second), e.active) << e.path;
    }
    EXPECT_EQ(active.count("/UICanvas/Views/DIYCarView(Clone)"), 0u) << "not the standard hub";

    const auto shot = root_ / "run";
    EXPECT_GT(ChangedShare(shot / "spray-before.png", shot / "spray-stroke.png", 0.3f, 0.4f, 0.65f, 0.6f), 0.005f)
        << "the stroke shows on the body";
    const std::string log = server.Log();
    EXPECT_NE(log.find("POST /Api/Plans/SubmitPlan 200"), std::string::npos) << "saved on leaving\n" << log;
    KeepTheShots({"spray-plans.png", "spray-hub.png", "spray-stroke.png", "spray-save-prompt.png"});
}
