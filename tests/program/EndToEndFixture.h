// Runs of the built program against the built devserver: the fixture and the script pieces that many
// scripted runs share, and the screenshot readers their checks use.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Configs/PlanConfig.h"
#include "DevServerProcess.h"
#include "engine/Json.h"
#include "engine/Render/Texture.h"
#include "engine/Xxtea.h"
#include "Helper/ConfigHelper.h"
#include "Helper/PlanHelper.h"
#include "ProgramRun.h"
#include "support/ContentFixture.h"
#include "Utility/Md5Hash.h"
#include "Web/Helper/APIHelper.h"

namespace testing_support {

// The whole system on a fresh device: the built program or the app's own helpers against the built
// devserver serving the generated sample content.
class EndToEndFixture : public ContentFixture {
protected:
    std::filesystem::path Data() const { return root_ / "device" / "data"; }
    // Headless unless the steps take screenshots, which render offscreen; options go to the program;
    // watch is asked with the program's process id while it runs.
    ProgramRun RunScript(
        const DevServerProcess& server, const std::string& name, const std::string& steps, bool headless = true,
        const std::vector<std::string>& options = {},
        const std::function<bool(pid_t)>& watch = [](pid_t) { return false; }) const {
        const auto run = root_ / "run";
        std::filesystem::create_directories(run);
        std::ofstream(run / name) << steps;
        std::vector<std::string> args = {"--script",      (run / name).string(),
                                         "--data-dir",    Data().string(),
                                         "--cache-dir",   (root_ / "device" / "cache").string(),
                                         "--server",      server.Address(),
                                         "--mall-server", server.MallAddress()};
        if (headless) args.insert(args.begin(), "--headless");
        args.insert(args.end(), options.begin(), options.end());
        return testing_support::RunQuillaneWatched(args, run, watch);
    }
    // Every object in the store (the program's, else the given folder) deciphers under the storage
    // key and reads as JSON.
    void ExpectEveryStoredObjectReads(std::filesystem::path folder = {}) const {
        int objects = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? Data() : folder)) {
            const std::string name = entry.path().filename().string();
            if (!std::regex_match(name, std::regex("[0-9a-f]{32}"))) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            const auto json = engine::Xxtea::DecryptFromBase64(text, storageKey_);
            EXPECT_TRUE(json && engine::json::Value::Parse(*json)) << name;
            ++objects;
        }
        EXPECT_GT(objects, 0);
    }
    // Registers a user on the devserver; the steps go from a first start through the catalogue and
    // the login to the sample car in the hub, with screenshots of its steps.
    std::string RegisterAndOpenTheSampleCar(const DevServerProcess& server);
    // Registers a user on the devserver, signed in on the test's own app helpers.
    void Register(const DevServerProcess& server, const std::string& phone, const std::string& password);
    std::filesystem::path SnapshotFile() const { return Data() / Md5Hash::GetMd5Hash("plansnapshot"); }
    // The program's stored object of that name, deciphered; none when it is missing or does not decipher.
    std::optional<std::string> StoredOnTheDevice(const std::string& name) const {
        std::ifstream in(Data() / Md5Hash::GetMd5Hash(name), std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        return text.empty() ? std::nullopt : engine::Xxtea::DecryptFromBase64(text, storageKey_);
    }
    // The test's own app helpers talk to the server, as a device of that id.
    void Bind(const DevServerProcess& server, const std::string& device) const {
        ConfigHelper::Init();
        APIHelper::Init(server.Address(), server.MallAddress(), storageKey_, device);
    }
    // The plan of that id as the devserver keeps it, fetched with the session of the test's helpers.
    static std::shared_ptr<Configs::PlanConfig> PlanOnTheServer(const std::string& guid) {
        std::shared_ptr<Configs::PlanConfig> record;
        std::optional<HTTPStatus> status;
        APIHelper::GetPrivatePlan<Configs::PlanConfig>(guid, "",
                                                       [&](std::shared_ptr<Configs::PlanConfig> r, HTTPStatus s) {
                                                           record = std::move(r);
                                                           status = s;
                                                       });
        EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
        return record;
    }
    // The plans of the user signed in on the test's own app helpers, as the devserver lists them.
    static std::vector<Models::PlanItem> PlansOnTheServer() {
        PlanHelper::PlansReady = true;
        std::optional<HTTPStatus> status;
        PlanHelper::GetPlans([&status](HTTPStatus s) { status = s; });
        EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
        EXPECT_EQ(status, HTTPStatus::OK);
        return PlanHelper::Plans().value_or(std::vector<Models::PlanItem>{});
    }
    // A scene dump of the run (dump-tree), as text.
    std::string Dumped(const std::string& name) const {
        std::ifstream in(root_ / "run" / name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A scene path (parentheses as they are) as a regular expression.
    static std::string PathPattern(const std::string& path) {
        return std::regex_replace(path, std::regex(R"([()])"), R"(\$&)");
    }
    // Whether the dump holds an active object whose path ends with path.
    static bool ActiveInDump(const std::string& dump, const std::string& path) {
        return std::regex_search(dump, std::regex(PathPattern(path) + R"(",\s*"active": true)"));
    }
    // Each of the run's screenshots was written and, with QUILLANE_DOCS_DIR set, goes to that folder.
    void KeepTheShots(const std::vector<std::string>& shots) const {
        for (const std::string& shot : shots) {
            const auto file = root_ / "run" / shot;
            ASSERT_TRUE(std::filesystem::exists(file)) << shot;
            EXPECT_GT(std::filesystem::file_size(file), 1000u) << shot;
            if (const char* docs = std::getenv("QUILLANE_DOCS_DIR"))
                std::filesystem::copy_file(file, std::filesystem::path(docs) / shot,
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
};

// From the hub into the body paint screen, where the blue swatch repaints the body.
inline constexpr const char* kToBluePaint = R"(tap UICanvas/Views/DIYCarView(Clone)/Menus/Color
tap UICanvas/Views/DIYCarView(Clone)/Menus/ColorSub/CarBody
until-view DIYColorView 10
wait 1
tap UICanvas/Views/DIYColorView(Clone)/Tabs/Contents/Custom/ColorPanel/Colors/9
wait 1
)";

// A run through the login ends on the vehicles view; the login screen brought the messaging SDK up,
// whose desktop stand-in logs the privacy grant.
inline constexpr const char* kLoggedInOutput = "Messaging SDK: privacy policy granted.\ntop view: VehiclesView\n";

// From the home view through the catalogue's first brand and the login as that user to the sample car
// in the hub; the screenshots' names start with shots.
std::string HomeToTheHub(const std::string& phone, const std::string& password, const std::string& shots);
// From the hub through its plan dialog, filled in with the name, the first style and the first
// recommended tag and screenshot as shot, to the saved plan.
std::string HubToASavedPlan(const std::string& name, const std::string& shot);
// From the body paint screen back to the hub and on to the saved plan.
std::string PaintScreenToASavedPlan(const std::string& name, const std::string& shot);

// The colour of a screenshot at fractions of its width and height from the top left; black when it does
// not read.
engine::Color PixelOf(const std::filesystem::path& path, float x, float y);
// A screenshot read back; 1 x 1 when it does not read.
engine::Texture2D PictureAt(const std::filesystem::path& path);
// The share of the pixels whose colour differs by more than 0.04 in a channel between two pictures of
// one size; 1 for pictures of different sizes.
float ChangedShare(const std::filesystem::path& a, const std::filesystem::path& b);
// The share of pixels that differ by more than a tenth in any channel between two pictures of one
// size, inside the box (fractions of width and height from the top left).
float ChangedShare(const std::filesystem::path& a, const std::filesystem::path& b, float x0, float y0, float x1,
                   float y1);

}  // namespace testing_support
