#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "Helper/ConfigHelper.h"
#include "Models/KeyValuePair.h"
#include "ProgramRun.h"
#include "support/ContentFixture.h"
#include "Web/Helper/StorageHelper.h"
#include "Web/Models/Config.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::ProgramRun;

namespace {

// The built program on a fresh device: empty data and cache folders, the loopback server answering
// what a first start asks for, a script doing what a new user does.
class FirstInstallTest : public testing_support::ContentFixture {
protected:
    void Serve() {
        // A configuration naming a stamp for each content family, so that the first sync fetches them all.
        server.Handle("Api/Config/GetConfig",
                      ApiServer::Envelope(0, "",
                                          R"({"Timestamp":"w1","CarsTimestamp":"c1",)"
                                          R"("GenericContentTimestamp":"g1","ADTimestamp":"a1"})"));
        server.Handle("Api/Cars/GetCars", ApiServer::Envelope(0, "", "[]"));
        server.Handle("Api/Cars/GetGarageOverview", ApiServer::Envelope(0, "", "{}"));
        server.Handle("Api/GenericResource/GetGenericContent", ApiServer::Envelope(0, "", "{}"));
        server.Handle("Api/AD/GetADSchemes", ApiServer::Envelope(0, "", "[]"));
        server.Handle(
            "Api/Config/GetProtocols",
            ApiServer::Envelope(
                0, "", R"({"UserAgreement":"https://example.test/ua","PrivacyPolicy":"https://example.test/pp"})"));
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& call : server.Calls()) paths.push_back(call.request.path);
        return paths;
    }
};

// Game-time limits are generous: a loaded machine or a sanitizer build runs the same steps slower.
constexpr const char* kFirstStart = R"(# a first start, as a new user goes through it
until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/UsersProtocol   # the agreement's page
until-view App2WebView 120
wait 1
tap UICanvas/TopViews/App2WebView(Clone)/TopMenu/LeftJustify/Return
until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/Confirm
until-view StartupView 120                                       # the built-in start-up pages
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Enter
until-view HomeView 120
wait 1
expect-stored webconfig
expect-stored cars
expect-stored genericcontent
expect-stored adschemes
expect-stored localconfig
screenshot home.png
dump-tree tree.json
)";

TEST_F(FirstInstallTest, AScriptTakesTheBuiltProgramThroughTheAgreementAndTheStartupPagesToHome) {
    Serve();
    const auto run = root_ / "run";
    std::filesystem::create_directories(run);
    std::ofstream(run / "first-start.txt") << kFirstStart;
    const auto data = root_ / "device" / "data", cache = root_ / "device" / "cache";
    const ProgramRun program = testing_support::RunQuillane(
        {"--script", (run / "first-start.txt").string(), "--data-dir", data.string(), "--cache-dir", cache.string(),
         "--server", server.Address(), "--mall-server", server.Address() + "mall/"},
        run);
    ASSERT_EQ(program.status, 0) << program.err;
    EXPECT_EQ(program.out, "top view: HomeView\n");

    // What the server received: the agreement's page under a throwaway id, then the first sync
    // under the device's own id, every request signed as the server checks it.
    const auto calls = server.Calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].request.path, "/Api/Config/GetProtocols");
    EXPECT_EQ(calls[1].request.path, "/Api/Config/GetConfig");
    const std::vector<std::string> paths = Paths();
    for (const char* path : {"/Api/Cars/GetCars", "/Api/GenericResource/GetGenericContent", "/Api/AD/GetADSchemes"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
    std::set<std::string> ids;
    for (size_t i = 1; i < calls.size(); ++i) ids.insert(calls[i].request.Header("deviceid"));
    EXPECT_EQ(ids.size(), 1u) << "one device id after the agreement";
    EXPECT_FALSE(ids.count(calls[0].request.Header("deviceid")));
    for (const auto& call : calls) EXPECT_EQ(call.refusal, "") << call.request.path;

    // What was stored, read as the app reads it.
    StorageHelper::Key = storageKey_;
    Application::SetFolders(data, cache, QUILLANE_RESOURCES_DIR);
    const auto settings = StorageHelper::Read<std::vector<KeyValuePair>>("localconfig", true);
    ASSERT_TRUE(settings);
    auto setting = [&settings](const std::string& key) {
        for (const KeyValuePair& pair : *settings)
            if (pair.Key == key) return pair.Value;
        return std::string("(none)");
    };
    EXPECT_EQ(setting("Protocol"), ConfigHelper::Version()) << "the agreement accepted for this version";
    EXPECT_NE(setting("ShowStartupView"), "(none)") << "the start-up pages marked as seen";
    const auto config = StorageHelper::Read<Models::Config>("webconfig", true);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Timestamp, "w1");
    EXPECT_GT(std::filesystem::file_size(run / "home.png"), 1000u);
    EXPECT_GT(std::filesystem::file_size(run / "tree.json"), 1000u);

    // The next start finds the agreement accepted and the pages seen: straight to the home view.
    std::ofstream(run / "next-start.txt") << "until-view HomeView 120\n";
    const ProgramRun next =
        testing_support::RunQuillane({"--headless", "--script", (run / "next-start.txt").string(), "--data-dir",
                                      data.string(), "--cache-dir", cache.string(), "--server", server.Address()},
                                     run);
    EXPECT_EQ(next.status, 0) << next.err;
}

}  // namespace
