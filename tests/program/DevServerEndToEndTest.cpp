#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "ProgramRun.h"
#include "ServerProtocol.h"
#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"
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
using testing_support::ProgramRun;

namespace {

// The whole system on a fresh device: the built program or the app's own helpers against the built
// devserver serving the generated sample content.
class DevServerEndToEndTest : public testing_support::ContentFixture {
protected:
    std::filesystem::path Data() const { return root_ / "device" / "data"; }
    ProgramRun RunScript(const DevServerProcess& server, const std::string& name, const std::string& steps) const {
        const auto run = root_ / "run";
        std::filesystem::create_directories(run);
        std::ofstream(run / name) << steps;
        return testing_support::RunQuillane({"--headless", "--script", (run / name).string(), "--data-dir", Data().string(), "--cache-dir",
                                             (root_ / "device" / "cache").string(), "--server", server.Address(), "--mall-server",
                                             server.MallAddress()},
                                            run);
    }
    // Every object in the device's store deciphers under the storage key and reads as JSON.
    void ExpectEveryStoredObjectReads() const {
        int objects = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Data())) {
            const std::string name = entry.path().filename().string();
            if (!std::regex_match(name, std::regex("[0-9a-f]{32}"))) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            const auto json = Xxtea::DecryptFromBase64(text, storageKey_);
            json::Value value;
            EXPECT_TRUE(json && json::Value::Parse(*json, value).ok) << name;
            ++objects;
        }
        EXPECT_GT(objects, 0);
    }
};

// Game-time limits are generous: a loaded machine or a sanitizer build runs the same steps slower.
constexpr const char* kAgreement = R"(until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/Confirm
)";
constexpr const char* kStartupPagesToHome = R"(until-view StartupView 120
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Enter
until-view HomeView 120
wait 3                                # the start-up pictures download in the background
expect-stored webconfig
expect-stored cars
expect-stored genericcontent
expect-stored adschemes
expect-stored localconfig
)";
constexpr const char* kRetry = "tap UICanvas/TopViews/MessageBoxView(Clone)/Card/Buttons/Left   # the retry dialog's 确认\n";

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
    EXPECT_NE(log.find(std::string("GET ") + GetParam().pictureLinks), std::string::npos) << log;
    EXPECT_EQ(log.find(" 401"), std::string::npos) << log;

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

    // A restart of both finds everything in place: straight to the home view.
    server.Stop();
    DevServerProcess again(root_ / "server", root_ / "server.log", GetParam().options);
    const ProgramRun next = RunScript(again, "next.txt", "until-view HomeView 120\nexpect-stored cars\n");
    EXPECT_EQ(next.status, 0) << next.err;
}

INSTANTIATE_TEST_SUITE_P(Replies, DevServerModes,
                         ::testing::Values(ServerMode{"Plain", {}, "/assets/pictures/startup-"},
                                           ServerMode{"EncipheredWithSignedLinks", {"--enciphered-replies", "--signed-links"},
                                                      "/cloud/pictures/startup-"}),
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
    DevServerProcess server(root_ / "server", root_ / "server.log", c.options);
    ASSERT_TRUE(server.AddFault(c.fault));
    const ProgramRun run = RunScript(server, "first.txt", std::string(kAgreement) + c.afterAgreement + kStartupPagesToHome);
    EXPECT_EQ(run.status, 0) << run.err << server.Log();
    EXPECT_EQ(run.out, "top view: HomeView\n");
    EXPECT_TRUE(std::regex_search(server.Log(), std::regex(c.expectedInLog))) << server.Log();
    ExpectEveryStoredObjectReads();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DevServerFaults,
    ::testing::Values(
        FaultCase{"HttpStatus", {}, R"({"path":"Api/Config/GetConfig","kind":"status","value":500})", kRetry,
                  "POST /Api/Config/GetConfig 500[^]*POST /Api/Config/GetConfig 200"},
        FaultCase{"CutBody", {}, R"({"path":"Api/Config/GetConfig","kind":"cut"})", kRetry,
                  "POST /Api/Config/GetConfig 200[^]*POST /Api/Config/GetConfig 200"},
        FaultCase{"TruncatedBody", {}, R"({"path":"Api/Cars/GetCars","kind":"truncate"})", kRetry,
                  "POST /Api/Cars/GetCars 200[^]*POST /Api/Cars/GetCars 200"},
        FaultCase{"Delay", {}, R"({"path":"Api/Config/GetConfig","kind":"delay","value":3000})", "",
                  "POST /Api/Config/GetConfig 200"},
        // Signed downloads answered 401: the start-up goes on without the pictures.
        FaultCase{"UnauthorizedDownload", {"--signed-links"}, R"({"path":"cloud/","kind":"status","value":401,"count":-1})", "",
                  "GET /cloud/pictures/startup-[^ ]+ 401"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
