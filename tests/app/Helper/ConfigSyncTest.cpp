/*
 * Drives ConfigHelper's start-up synchronisation against a fake server and checks which requests
 * are sent, what is stored and which dialog appears. A test fills the storage, sets the server's
 * replies, calls Start and a sync method, and then runs frames until the answers are in. The
 * configuration is asked for first; its stamps are compared with the stored ones and decide which
 * content families follow. NextRun imitates a new launch with the files kept, while the server's
 * call list keeps growing, so later runs count from a remembered index. The drill at the end
 * repeats start-up with each request failing in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UserHelper.h"
#include "Helper/GarageHelper.h"
#include "support/ContentFixture.h"
#include "support/JsonRead.h"
#include "UIExtensions/UIManager.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Views/Common/MessageBoxView.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::Reply;

namespace {

// The paths have no leading slash. Recorded requests do, so Paths strips it and the drill below
// adds it before comparing.
constexpr const char* kConfigPath = "Api/Config/GetConfig";
constexpr const char* kCarsPath = "Api/Cars/GetCars";
constexpr const char* kGaragePath = "Api/Cars/GetGarageOverview";
constexpr const char* kGenericPath = "Api/GenericResource/GetGenericContent";
constexpr const char* kADPath = "Api/AD/GetADSchemes";
constexpr const char* kPostsPath = "Api/Communitypost/GetHomepagePosts";
constexpr const char* kWaiting = "正在准备数据……";

// Cars and generic content get their stamps from the arguments, so a test can make just one family
// look changed. The garage interval is a number of hours held as text.
Models::Config Configuration(std::string cars = "c1", std::string generic = "g1") {
    Models::Config config;
    config.Timestamp = "w1";
    config.CarsTimestamp = std::move(cars);
    config.GenericContentTimestamp = std::move(generic);
    config.ADTimestamp = "a1";
    config.PostsTimeStamp = "p1";
    config.Basics.GarageUpdateInterval = "6";
    return config;
}

// Brand 0, Other, is part of the reply but must not appear among the cars afterwards, which is why
// series 90 serves as a probe.
const char* kCarsJson =
    R"([{"Id":1,"Code":"B1","Types":[{"Id":10,"Timestamp":"t10"}]},{"Id":0,"Code":"Other","Types":[{"Id":90,"Code":"Tire"}]}])";

std::vector<Models::CarBrand> StoredCars() {
    return testing_support::ReadJson<std::vector<Models::CarBrand>>(kCarsJson);
}

// Formats local time as year to second without separators, the form in which the overview's stamp
// is stored. That makes 4 + 5 * 2 = 14 characters plus the terminator, which fits the 16 bytes.
std::string LocalStamp(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

class ConfigSyncTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first; the version and the subscription build on it.
        ContentFixture::SetUp();
        Application::SetVersion("2.4.0");
        // Collects the text of each waiting overlay in order, so a test can count how often one
        // was asked for.
        EventHelper::OnStartWaitingEvent.Subscribe(
            [this](const std::string& tips, const auto&) { waiting.push_back(tips); });
    }
    // Answers the configuration and the four content families, but not the home posts. A test that
    // wants one path to behave differently calls Handle for it afterwards, and the later reply
    // takes over.
    void ServeEverything(const Models::Config& config = Configuration()) {
        server.Handle(kConfigPath, ApiServer::Envelope(0, "", json::ToJson(config)));
        server.Handle(kCarsPath, ApiServer::Envelope(0, "", kCarsJson));
        server.Handle(kGaragePath, ApiServer::Envelope(0, "", R"({"Popular":[5]})"));
        server.Handle(kGenericPath, ApiServer::Envelope(0, "", R"({"Shocks":[{"Id":4}]})"));
        server.Handle(kADPath, ApiServer::Envelope(0, "", R"([{"Id":"7"}])"));
    }
    // A stored configuration of the version with its car list, generic content and stamps.
    void StoreContent(const std::string& version, const Models::Config& config = Configuration()) {
        Store(config, "webconfig");
        Store(StoredCars(), "cars");
        Store(Models::GenericContent{}, "genericcontent");
        Store(std::vector<Models::ADScheme>{}, "adschemes");
        // These stamps equal those of the stored configuration, so a sync that gets the same
        // configuration back fetches no family again. The posts are the exception: p0 differs from
        // p1 and counts as changed. This replaces the whole record, so other values have to be set
        // after this call.
        Store(std::vector<KeyValuePair>{{"ConfigVersion", version},
                                        {"CarsTimestamp", config.CarsTimestamp},
                                        {"GenericContentTimestamp", config.GenericContentTimestamp},
                                        {"ADTimestamp", config.ADTimestamp},
                                        {"PostsTimeStamp", "p0"}},
              "localconfig");
    }
    // The paths called, from the call with that index on.
    std::vector<std::string> Paths(size_t from = 0) const {
        std::vector<std::string> paths;
        const auto calls = server.Calls();
        // Drops the leading slash. An index at or past the end gives an empty list, which stands
        // for no further calls.
        for (size_t i = from; i < calls.size(); ++i) paths.push_back(calls[i].request.path.substr(1));
        return paths;
    }
    // A new run on the same device: the engine reset, the scene rebuilt, the files kept.
    void NextRun(const char* version = "2.4.0") {
        // The engine is reset before the screen and scene are built again, and the version is set
        // last, before the caller's Start.
        Restart();
        Screen::SetDevice(Device(2560, 1440, {0, 0, 2560, 1440}));
        BuildScene();
        Application::SetVersion(version);
    }
    // The open dialog as "title|left|middle|right", hidden buttons as "-"; empty when none is open.
    static std::string Dialog() {
        MessageBoxView* box = OpenDialog();
        if (!box) return "";
        // The label of a hidden button may still hold text, so the active flag decides and not the
        // text.
        const auto label = [](const Button* button, const Text* text) {
            return button->GetSceneObject()->ActiveSelf() ? text->text : "-";
        };
        return box->titleText->text + "|" + label(box->leftBtn, box->leftBtnText) + "|" +
               label(box->midBtn, box->midBtnText) + "|" + label(box->rightBtn, box->rightBtnext);
    }
    static MessageBoxView* OpenDialog() {
        Transform* root = UIManager::topViewRoot;
        if (!root) return nullptr;
        // Goes from the last child to the first and takes the first active box, so of several open
        // dialogs the one added last is reported. Boxes that are closed but still in the scene are
        // skipped.
        for (int i = root->ChildCount() - 1; i >= 0; --i)
            if (auto* box = root->GetChild(i)->GetSceneObject()->Get<MessageBoxView>();
                box && box->GetSceneObject()->ActiveSelf())
                return box;
        return nullptr;
    }
    // Runs until the server has answered the count of calls and a few frames more.
    void Settle(size_t calls) {
        // A failed assertion leaves this helper only; the calling test goes on to its own checks.
        ASSERT_TRUE(RunUntil([&] { return server.Calls().size() >= calls; }));
        // The counter lives in the lambda and ends the run at its 21st check. The extra frames let
        // replies be processed and let a request too many show up.
        RunUntil([n = 0]() mutable { return ++n > 20; });
    }

    std::vector<std::string> waiting;
};

// With nothing stored, the configuration goes out alone and the four families follow, which makes
// the five calls waited for. The adverts load without an overlay, so there are four waiting texts
// and not five.
TEST_F(ConfigSyncTest, FirstInstallationOnlineFetchesEveryFamilyUnderTheWaitingOverlay) {
    ServeEverything();
    Start();
    EXPECT_FALSE(ConfigHelper::IsReady());
    ConfigHelper::SyncWebConfig(true);
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::IsReady() && !ConfigHelper::ADSchemes().empty(); }));
    Settle(5);

    auto families = Paths(1);  // in flight together, in any order
    std::sort(families.begin(), families.end());
    EXPECT_EQ(Paths().front(), kConfigPath);
    EXPECT_EQ(families, (std::vector<std::string>{kADPath, kCarsPath, kGaragePath, kGenericPath}));
    EXPECT_EQ(waiting, (std::vector<std::string>{kWaiting, kWaiting, kWaiting, kWaiting}))
        << "configuration, cars, generic content, garage";
    const auto config = server.Calls().front().request;
    // No configuration is stored yet, so the request carries an empty stamp; later runs send the
    // stored one.
    EXPECT_EQ(config.Field("timestamp"), "");
    EXPECT_EQ(config.Field("version"), "2.4.0");
    EXPECT_EQ(config.Field("channel"), ConfigHelper::Channel());
    EXPECT_TRUE(ConfigHelper::ConfigSynced() && ConfigHelper::FullySynced());
    ASSERT_TRUE(ConfigHelper::Cars());
    EXPECT_EQ(ConfigHelper::Cars()->front().Code, "B1");
    EXPECT_FALSE(ConfigHelper::GetCarType(90)) << "the brand Other is taken out";
    EXPECT_EQ(ConfigHelper::GetConfigValue("ConfigVersion", ""), "2.4.0");
    EXPECT_EQ(ConfigHelper::GetConfigValue("CarsTimestamp", ""), "c1");

    // Nothing is synchronised in this run, so being ready straight after Start can only come from
    // the files of the run before.
    NextRun();
    Start();
    EXPECT_TRUE(ConfigHelper::IsReady()) << "everything was stored";
    EXPECT_EQ(ConfigHelper::Content().Timestamp, "w1");
}

// Each press of the left button asks for the configuration again, and each failure leads to the
// next dialog. The third one hides the left button and offers only the middle one, so the sequence
// ends after three requests.
TEST_F(ConfigSyncTest, FirstInstallationOfflineShowsTheRetryDialogsInTurn) {
    server.Handle(kConfigPath, Reply{.status = 503});
    Start();
    ConfigHelper::SyncWebConfig(true);
    const char* dialogs[] = {"网络异常|确认|-|-", "应用初始化失败|刷新|退出|-", "应用初始化失败稍后重试|-|退出|-"};
    for (const char* dialog : dialogs) {
        ASSERT_TRUE(RunUntil([] { return !Dialog().empty(); })) << dialog;
        EXPECT_EQ(Dialog(), dialog);
        if (dialog == dialogs[2]) break;
        Click(OpenDialog()->leftBtn->GetSceneObject());
        // Waits for the old dialog to close; otherwise the next round would read the same one
        // again.
        ASSERT_TRUE(RunUntil([] { return Dialog().empty(); }));
    }
    EXPECT_EQ(Paths(), (std::vector<std::string>{kConfigPath, kConfigPath, kConfigPath}));
    EXPECT_FALSE(ConfigHelper::ConfigSynced());
}

TEST_F(ConfigSyncTest, AFullSyncReChecksEveryFamilyAndNeverShowsTheRetryDialog) {
    StoreContent("2.4.0");
    ServeEverything(Configuration("c2", "g2"));
    // Replaces the good reply set above, so the newer stamps c2 and g2 stay unknown to the app for
    // now. The stored c1 and g1 still match the stored configuration and neither family is
    // fetched.
    server.Handle(kConfigPath, Reply{.status = 503});
    Start();
    ConfigHelper::FullySyncWebConfig(true);
    Settle(2);
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(ConfigHelper::ConfigSynced());
    EXPECT_EQ(waiting.front(), kWaiting) << "always under the waiting overlay";
    EXPECT_EQ(Paths(), (std::vector<std::string>{kConfigPath, kGaragePath}))
        << "the stored stamps are current; no overview is stored";

    // Now the configuration gets through, and the changed stamps must lead to new cars and new
    // generic content.
    server.Handle(kConfigPath, ApiServer::Envelope(0, "", json::ToJson(Configuration("c2", "g2"))));
    ConfigHelper::ReSyncWebConfig();
    ASSERT_TRUE(RunUntil([] {
        return ConfigHelper::GetConfigValue("GenericContentTimestamp", "") == "g2" &&
               ConfigHelper::GetConfigValue("CarsTimestamp", "") == "c2";
    }));
}

struct StoredCase {
    const char* name;
    const char* storedVersion;
    const char* dialog;  // after a failed sync
};

// After a failed request a stored configuration is good enough only if it was saved by the same
// app version. Even a minor update such as 2.3.1 to 2.4.0 makes the app wait for a new one and
// show the dialog.
TEST_F(ConfigSyncTest, AStoredConfigurationCountsOnlyForItsOwnAppVersion) {
    const StoredCase cases[] = {
        {"same version", "2.4.0", ""},
        {"minor update", "2.3.1", "网络异常|确认|-|-"},
        {"major update", "1.9.0", "网络异常|确认|-|-"},
    };
    for (const auto& c : cases) {
        StoreContent(c.storedVersion);
        server.Handle(kConfigPath, Reply{.status = 503});
        Start();
        EXPECT_EQ(ConfigHelper::IsReady(), std::string(c.storedVersion) == "2.4.0") << c.name;
        ConfigHelper::SyncWebConfig(true);
        Settle(1);
        EXPECT_EQ(Dialog(), c.dialog) << c.name;
        // An empty dialog text begins with the terminator, so the expression is true for the case
        // without a dialog, the one where the sync counts as done.
        EXPECT_EQ(ConfigHelper::ConfigSynced(), !*c.dialog) << c.name;
        NextRun();
    }
}

struct GateCase {
    const char* name;
    const char* storedVersion;
    const char* appVersion;
    // True when the car and generic content stamps outlive the change of version, so those
    // families are not fetched again for nothing.
    bool stampsKept;
};

// The whole number before the first dot is compared: 12.0 and 1.5 share the first character but
// are different major versions. A missing version counts as different too.
TEST_F(ConfigSyncTest, AnotherMajorVersionDropsTheContentStamps) {
    const GateCase cases[] = {
        {"minor", "2.3.1", "2.4.0", true},        {"major", "2.3.1", "3.0.0", false},
        {"12.0 is no 1.x", "12.0", "1.5", false}, {"1.2 to 1.5", "1.2", "1.5", true},
        {"none stored", "", "1.5", false},
    };
    for (const auto& c : cases) {
        StoreContent(c.storedVersion);
        NextRun(c.appVersion);
        Start();
        EXPECT_EQ(ConfigHelper::GetConfigValue("CarsTimestamp", ""), c.stampsKept ? "c1" : "") << c.name;
        EXPECT_EQ(ConfigHelper::GetConfigValue("GenericContentTimestamp", ""), c.stampsKept ? "g1" : "") << c.name;
        // The posts' stamp is not tied to the app version and stays in each case.
        EXPECT_EQ(ConfigHelper::GetConfigValue("PostsTimeStamp", ""), "p0") << c.name;
        // None of the cases stores the version that runs, so even where the stamps are kept the
        // stored configuration does not make the app ready.
        EXPECT_FALSE(ConfigHelper::IsReady()) << c.name;
    }
}

struct RefetchCase {
    const char* name;
    Models::Config reply;
    // The expected calls in order. The configuration is asked for in each case, since its reply is
    // what shows whether a stamp changed.
    std::vector<std::string> paths;
};

TEST_F(ConfigSyncTest, AFamilyIsFetchedAgainOnlyWhenItsStampChanged) {
    Models::Config adsChanged = Configuration();
    adsChanged.ADTimestamp = "a2";
    const RefetchCase cases[] = {
        {"nothing changed", Configuration(), {kConfigPath}},
        {"cars changed", Configuration("c2"), {kConfigPath, kCarsPath}},
        {"generic content changed", Configuration("c1", "g2"), {kConfigPath, kGenericPath}},
        {"adverts changed", adsChanged, {kConfigPath, kADPath}},
    };
    for (const auto& c : cases) {
        StoreContent("2.4.0");
        Store(Models::GarageOverview{}, "garageoverview");
        // One hour old against an interval of six, so the garage overview is not due and adds no
        // call to the expected paths.
        ConfigHelper::SetConfigValue("GarageOverviewTimestamp", LocalStamp(std::time(nullptr) - 3600));
        ServeEverything(c.reply);
        Start();
        // Calls of the earlier cases are still in the list, so this case counts from here.
        const size_t before = server.Calls().size();
        ConfigHelper::SyncWebConfig(true);
        Settle(before + c.paths.size());
        EXPECT_EQ(Paths(before), c.paths) << c.name;
        EXPECT_EQ(server.Calls().at(before).request.Field("timestamp"), "w1") << c.name;
        EXPECT_TRUE(ConfigHelper::FullySynced()) << c.name;
        NextRun();
    }
}

// The stored overview is five hours old: an interval of 6 keeps it, 4 makes it due, and an empty
// interval counts as due as well.
TEST_F(ConfigSyncTest, TheGarageOverviewIsFetchedAgainAfterItsInterval) {
    const std::pair<const char*, bool> cases[] = {{"6", false}, {"4", true}, {"", true}};
    for (const auto& [interval, fetched] : cases) {
        Models::Config config = Configuration();
        config.Basics.GarageUpdateInterval = interval;
        StoreContent("2.4.0", config);
        Store(Models::GarageOverview{}, "garageoverview");
        ConfigHelper::SetConfigValue("GarageOverviewTimestamp", LocalStamp(std::time(nullptr) - 5 * 3600));
        server.Handle(kGaragePath, ApiServer::Envelope(0, "", R"({"Popular":[5]})"));
        Start();
        const size_t before = server.Calls().size();
        ConfigHelper::GetGarageOverview();
        if (fetched) Settle(before + 1);
        EXPECT_EQ(Paths(before), fetched ? std::vector<std::string>{kGaragePath} : std::vector<std::string>{})
            << interval;
        NextRun();
    }
}

// GarageHelper gets the stored overview during Start and another when a fetch ends. A reply
// without data or a failed one leaves the stored overview in place; with nothing stored the garage
// gets an empty one, so after the fetch it is no longer without any.
TEST_F(ConfigSyncTest, TheGarageGetsTheStoredOverviewAtStartAndEachFetchedOneOrElseAnEmptyOne) {
    Models::GarageOverview stored;
    stored.Popular = {3};
    stored.VotingRules.Rules = "stored rules";
    const struct {
        const char* name;
        bool storedOverview;
        std::optional<Reply> reply;  // none: no fetch
        std::vector<int> atStart;    // the garage's popular list after Init; -1: no overview handed over
        std::vector<int> afterFetch;
        const char* rules;
    } cases[] = {
        {"stored, young", true, std::nullopt, {3}, {3}, "stored rules"},
        {"stored, fetched",
         true,
         ApiServer::Envelope(0, "", R"({"Popular":[5],"VotingRules":{"Rules":"new"}})"),
         {3},
         {5},
         "new"},
        {"stored, the reply carries none", true, ApiServer::Envelope(0, "", "null"), {3}, {3}, "stored rules"},
        {"none stored, fetched", false, ApiServer::Envelope(0, "", R"({"Popular":[5]})"), {-1}, {5}, ""},
        {"none stored, the reply carries none", false, ApiServer::Envelope(0, "", "null"), {-1}, {}, ""},
        {"none stored, the server fails", false, ApiServer::Envelope(7, ""), {-1}, {}, ""},
    };
    auto popular = [] {
        // The value -1 stands for no overview at all, which an empty list could not be told from.
        return GarageHelper::GarageOverview() ? GarageHelper::GarageOverview()->Popular : std::vector<int>{-1};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreContent("2.4.0");
        // Files outlive NextRun, so an overview saved by an earlier case would still be there for
        // the cases that expect none.
        StorageHelper::Delete("garageoverview");
        if (c.storedOverview) {
            Store(stored, "garageoverview");
            // With an interval of six hours, an age of seven makes the overview due and an age of
            // one does not. A reply is prepared just for the cases that fetch.
            ConfigHelper::SetConfigValue("GarageOverviewTimestamp",
                                         LocalStamp(std::time(nullptr) - (c.reply ? 7 : 1) * 3600));
        }
        if (c.reply) server.Handle(kGaragePath, *c.reply);
        Start();
        EXPECT_EQ(popular(), c.atStart);
        const size_t before = server.Calls().size();
        ConfigHelper::GetGarageOverview();
        if (c.reply) Settle(before + 1);
        EXPECT_EQ(popular(), c.afterFetch);
        if (GarageHelper::GarageOverview()) {
            EXPECT_EQ(GarageHelper::GarageOverview()->VotingRules.Rules, c.rules);
            EXPECT_TRUE(GarageHelper::GarageOverview()->Latest.empty());
        }
        NextRun();
    }
}

// The stamp moves on to c2 although no list came, so the same empty answer is not asked for again
// at the next sync. The cars already stored stay in use.
TEST_F(ConfigSyncTest, ACarListReplyWithoutAListRecordsTheStampAndKeepsTheStoredList) {
    StoreContent("2.4.0");
    ServeEverything(Configuration("c2"));
    server.Handle(kCarsPath, ApiServer::Envelope(0, "", "null"));
    Start();
    ConfigHelper::SyncWebConfig(true);
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::GetConfigValue("CarsTimestamp", "") == "c2"; }));
    ASSERT_TRUE(ConfigHelper::Cars());
    EXPECT_EQ(ConfigHelper::Cars()->front().Code, "B1");
}

// Without any car list the app cannot become ready, so a failed reply has to end in the dialog.
// Its button starts the request again, and the good reply then makes the app ready.
TEST_F(ConfigSyncTest, AFailedCarListWithoutAStoredOneShowsTheRetryDialogInsteadOfWaitingForEver) {
    ServeEverything();
    server.Handle(kCarsPath, ApiServer::Envelope(1, "服务器错误"));
    Start();
    ConfigHelper::SyncWebConfig(true);
    ASSERT_TRUE(RunUntil([] { return !Dialog().empty(); }));
    EXPECT_EQ(Dialog(), "网络异常|确认|-|-");
    EXPECT_FALSE(ConfigHelper::IsReady());

    server.Handle(kCarsPath, ApiServer::Envelope(0, "", kCarsJson));
    Click(OpenDialog()->leftBtn->GetSceneObject());
    EXPECT_TRUE(RunUntil([] { return ConfigHelper::IsReady(); }));
}

TEST_F(ConfigSyncTest, EnterpriseContentTakesTheFiltersAndTheEnterprisesCars) {
    StoreContent("2.4.0", Configuration("c2"));
    // The stored configuration says c2, and putting the recorded stamp back to c1 makes it visible
    // that the enterprise's cars bring it up to c2.
    ConfigHelper::SetConfigValue("CarsTimestamp", "c1");
    server.Handle("Api/Enterprise/GetResFilters",
                  ApiServer::Envelope(0, "", R"([{"Type":"CarBrand","Available":true,"Items":["1"]}])"));
    server.Handle(kCarsPath, ApiServer::Envelope(0, "", kCarsJson));
    Start();
    std::vector<bool> answers;
    // The filters are asked for first and the cars after them, with the enterprise code in the
    // request. The callback reports once whether the whole sequence worked.
    ConfigHelper::SyncEnterpriseContent("ent-7", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Paths(), (std::vector<std::string>{"Api/Enterprise/GetResFilters", kCarsPath}));
    EXPECT_EQ(server.Calls()[1].request.Field("entcode"), "ent-7");
    EXPECT_EQ(ConfigHelper::GetConfigValue("CarsTimestamp", ""), "c2");
    EXPECT_EQ(ConfigHelper::GetFilterCars().front().Id, 1);

    // If the filters fail, the callback must still come, with false; a caller waiting for it would
    // otherwise hang.
    server.Handle("Api/Enterprise/GetResFilters", ApiServer::Envelope(1, "失败"));
    ConfigHelper::SyncEnterpriseContent("ent-7", [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// The build's filters come with the generic content, which is fetched again only when its stamp
// changes: they must outlive the starts of a logged-out app, and come back after a logout.
TEST_F(ConfigSyncTest, TheBuildsFiltersHoldOnEveryStart) {
    const struct {
        const char* name;
        bool loggedIn;
        std::function<void()> during;     // at the end of the start
        // Logged out, the first start fetches and the stored stamp spares the next two. In the
        // other case the logout after start 1 makes start 2 fetch again. The logout that follows
        // start 2 finds nobody logged in and start 3 fetches nothing.
        std::vector<int> genericFetches;  // per start
    } cases[] = {
        {"logged out", false, [] {}, {1, 0, 0}},
        {"logged in, then logged out", true, [] { UserHelper::Logout(); }, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NextRun();
        // Removes what the previous case left behind. Without localconfig the stamps are gone as
        // well, so the first start has to fetch the generic content.
        for (const std::string name : {"webconfig", "genericcontent", "localconfig", "resourcefilter", "auth", "user"})
            StorageHelper::Delete(name);
        ServeEverything();
        // Set after ServeEverything so that it replaces the plain reply. It hides brand 1, the one
        // brand left once Other is taken out, so an empty car list shows that the filter is at
        // work.
        server.Handle(
            kGenericPath,
            ApiServer::Envelope(0, "", R"({"ResFilters":[{"Type":"CarBrand","Available":false,"Items":["1"]}]})"));
        server.Handle("Api/user/Logout", ApiServer::Envelope(0, ""));
        if (c.loggedIn) {
            Store(Models::AuthResult{"tok-9", "open-9", "小王", ""}, "auth");
            Models::UserProfile profile;
            profile.OwnedCars = std::vector<int>{};
            Store(profile, "user");
        }
        for (size_t start = 0; start < c.genericFetches.size(); ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1));
            if (start > 0) NextRun();
            Start();
            // The user is set up before the sync, because the login state affects which content
            // has to be fetched.
            UserHelper::Init();
            const size_t before = server.Calls().size();
            ConfigHelper::SyncWebConfig(true);
            ASSERT_TRUE(RunUntil([] { return ConfigHelper::IsReady(); }));
            // A few more frames, so that a surplus request would be recorded before the calls are
            // counted.
            Frames(5);
            const auto paths = Paths(before);
            EXPECT_EQ(std::count(paths.begin(), paths.end(), kGenericPath), c.genericFetches[start]);
            EXPECT_TRUE(ConfigHelper::GetFilterCars().empty()) << "the brand stays hidden";
            c.during();
        }
    }
}

TEST_F(ConfigSyncTest, HomePostsAreAskedForOnlyWhenTheirStampChanged) {
    StoreContent("2.4.0");
    server.Handle(kPostsPath, ApiServer::Envelope(0, "", R"([{"Title":"新帖"}])"));
    Start();
    std::vector<std::string> received;
    // Reads the first post unconditionally, so a callback with an empty list would throw instead
    // of passing unnoticed.
    const auto take = [&](std::vector<Models::CommunityPostHomepage> posts) { received.push_back(posts.at(0).Title); };
    ConfigHelper::SyncHomepagePosts(take);
    ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
    EXPECT_EQ(ConfigHelper::GetConfigValue("PostsTimeStamp", ""), "p1");

    // The stamp is now p1, like the stored configuration's, so this call neither sends a request
    // nor calls back.
    ConfigHelper::SyncHomepagePosts(take);
    Frames(5);
    EXPECT_EQ(received, std::vector<std::string>{"新帖"});
    EXPECT_EQ(Paths(), std::vector<std::string>{kPostsPath});
}

}  // namespace

namespace {

TEST_F(ConfigSyncTest, TheBuildsPartTableIsReadAtStartUp) {
    // Called directly, without stored content or a sync, since the table comes with the build and
    // not from the server.
    ConfigHelper::Init();
    const auto& parts = ConfigHelper::Partials();
    ASSERT_TRUE(parts.has_value());
    const auto seat =
        std::find_if(parts->begin(), parts->end(), [](const PartialSetting& p) { return p.Id == "seat_front"; });
    // Asserted and not just expected, because the checks below dereference the iterator.
    ASSERT_NE(seat, parts->end());
    EXPECT_TRUE(seat->NonBody);
    EXPECT_FALSE(seat->Decal);
    EXPECT_EQ(seat->PId, "seat_front_in");
}

}  // namespace

namespace {

// The fault drill of start-up: each start-up request failing in each way, on a first start and with
// the content of an earlier start stored. On a first start a failed configuration, car list or generic
// content leaves the app without what it waits for and shows the retry dialog; anything else goes on
// without a dialog. Every stored record reads afterwards.
class StartUpFaultDrill : public ConfigSyncTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Each case on a device of its own.
    void NextDevice() {
        // Starts each case with an empty data folder, then begins the new run on it, so no record
        // of an earlier fault can help or spoil this one.
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        NextRun();
        // A short limit, so that a request without an answer ends after 300 ms instead of holding
        // up the whole drill.
        APIRequest::TimeLimit = std::chrono::milliseconds(300);
    }
    // The good data a path would deliver, which Faulty then spoils. The last line covers the
    // adverts, the one path not tested for by name.
    static std::string DataOf(const std::string& path, const Models::Config& config) {
        if (path == kConfigPath) return json::ToJson(config);
        if (path == kCarsPath) return kCarsJson;
        if (path == kGaragePath) return R"({"Popular":[5]})";
        if (path == kGenericPath) return R"({"Shocks":[{"Id":4}]})";
        return R"([{"Id":"7"}])";
    }
};

TEST_P(StartUpFaultDrill, EndsInTheRetryDialogOrGoesOnAndKeepsEveryStoredRecord) {
    const std::string path = GetParam();
    const bool waitedFor = path == kConfigPath || path == kCarsPath || path == kGenericPath;
    // These stamps differ from the c1, g1 and a1 the server announces, so each family counts as
    // changed and is requested. With equal stamps the failing request would not be sent at all.
    Models::Config earlier = Configuration("c0", "g0");
    earlier.ADTimestamp = "a0";
    const char* stored[] = {"webconfig", "cars", "genericcontent", "adschemes", "localconfig"};
    for (const bool firstStart : {true, false}) {
        for (const testing_support::Fault fault : testing_support::kFaults) {
            SCOPED_TRACE(std::string(firstStart ? "first start, " : "stored content, ") +
                         testing_support::FaultName(fault));
            NextDevice();
            if (!firstStart) StoreContent("2.4.0", earlier);
            ServeEverything();
            // Comes after ServeEverything, so just this one path fails and the others answer
            // normally.
            server.Handle(path, server.Faulty(fault, DataOf(path, Configuration())));
            // The server remembers the calls of earlier cases; looking only past this index makes
            // sure the request belongs to this start.
            const size_t calls = server.Calls().size();
            Start();
            ConfigHelper::SyncWebConfig(true);
            const auto called = [&] {
                const auto all = server.Calls();
                return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(calls), all.end(),
                                   [&](const testing_support::ApiCall& c) { return c.request.path == "/" + path; });
            };
            ASSERT_TRUE(RunUntil(called)) << "not asked for";
            // Measured from the moment the request was seen: 300 ms limit plus 200 ms reserve
            // gives 500 ms. After that even a timeout has been dealt with and the dialog can be
            // judged.
            const auto answered =
                std::chrono::steady_clock::now() + APIRequest::TimeLimit + std::chrono::milliseconds(200);
            RunUntil([&] { return std::chrono::steady_clock::now() > answered; });
            // A dialog is due only if nothing is stored to fall back on and the failed request is
            // one the app waits for. Readiness is the exact opposite.
            const bool retry = firstStart && waitedFor;
            EXPECT_EQ(Dialog(), retry ? "网络异常|确认|-|-" : "");
            EXPECT_EQ(ConfigHelper::IsReady(), !retry);
            for (const char* name : stored) {
                // Looks for the file itself, named by the hash of the record's name, because a
                // record may be present and yet unreadable.
                const bool exists = IOHandle::Exists(PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(name));
                // On a first start a record may be absent, as its request may be the one that
                // failed. Whatever does exist has to read in both situations.
                EXPECT_TRUE(firstStart || exists) << name << " is gone";
                EXPECT_TRUE(!exists || StorageHelper::Reads(name)) << name << " is stored but does not read";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StartUpRequests, StartUpFaultDrill,
                         ::testing::Values(kConfigPath, kCarsPath, kGaragePath, kGenericPath, kADPath),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the part after the last slash is used: Api/Cars/GetCars
                             // becomes GetCars. The five endings differ, as the names must be
                             // unique.
                             return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
