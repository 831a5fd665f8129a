/*
 * Runs the whole start-up of the app against a loopback server and checks which screen appears,
 * which requests are sent and what is recorded. A test first writes the files an earlier run would
 * have left, then registers the server's replies, then boots Main and advances frames until a
 * condition holds. The stamps in the stored settings are compared with those in the configuration,
 * so storing equal or different ones steers the start-up. The server logs its calls, from which
 * the tests read order, device ids and refusals. Four parameterised suites share one fixture and
 * cover agreement, first screen, session and enterprise builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Common/Main.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Md5Hash.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Startup/ProtocolView.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Models/AuthResult.h"
#include "Web/Models/UserProfile.h"

using namespace engine;
using testing_support::ApiServer;
using testing_support::Reply;
using testing_support::TestServer;

namespace {

constexpr const char* kVersion = "2.4.0";
// Written with the leading slash, as the server reports received calls. Handlers are registered
// without it, which is why these pointers are passed as "+ 1" there.
constexpr const char* kConfigPath = "/Api/Config/GetConfig";
constexpr const char* kCarsPath = "/Api/Cars/GetCars";
constexpr const char* kGaragePath = "/Api/Cars/GetGarageOverview";
constexpr const char* kGenericPath = "/Api/GenericResource/GetGenericContent";
constexpr const char* kADPath = "/Api/AD/GetADSchemes";
constexpr const char* kProtocolsPath = "/Api/Config/GetProtocols";
constexpr const char* kFiltersPath = "/Api/Enterprise/GetResFilters";
constexpr const char* kToken = "tok-stored-1";

// The same configuration is usually both stored and served, so its stamps agree and the stored
// content counts as current. The upgrade rules are JSON text inside a string field, and an empty
// string means no rules.
Models::Config Configuration(const std::string& upgradeRules = "") {
    Models::Config config;
    config.Timestamp = "w1";
    config.CarsTimestamp = "c1";
    config.GenericContentTimestamp = "g1";
    config.ADTimestamp = "a1";
    config.PostsTimeStamp = "p1";
    config.Basics.UpgradeUpdate = upgradeRules;
    return config;
}

// Each pair in details gives a kind and an address. The list is taken by value so that its strings
// can be moved into the scheme.
Models::ADScheme Scheme(std::string id, ADType type, std::string stamp,
                        std::vector<std::pair<int, std::string>> details, int duration = 0) {
    Models::ADScheme scheme;
    scheme.Duration = duration;
    scheme.Id = std::move(id);
    scheme.Type = std::string(ADTypeName(type));
    scheme.TimeStamp = std::move(stamp);
    for (auto& [kind, content] : details) {
        Models::Detail detail;
        detail.Type = kind;
        detail.Content = std::move(content);
        scheme.Details.push_back(std::move(detail));
    }
    return scheme;
}

// GoogleTest finds this overload through the parameter's namespace and uses it to print a test's
// parameter. The constraint restricts it to types with a name field, so the four case structs
// below share it and show up in reports by name.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The app as the scene starts it: the Main component over the loopback server, with the content of
// an earlier run stored.
class StartupSequenceTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // Set before Boot, since the accepted agreement and the stored content are both judged
        // against the running version.
        Application::SetVersion(kVersion);
    }

    // The build settings of the run: the build's own with the enterprise alias and the login switch
    // replaced, naming "LoginView" and "HomeView" as its login and home screens.
    void UseBuildSettings(const std::string& entAlias, bool noLogin) const {
        // The qualification is needed: this method hides the base's method of the same name, and
        // an unqualified call would find only the version with two parameters.
        ContentFixture::UseBuildSettings([&](AppSetting& setting) {
            setting.EntAlias = entAlias;
            setting.NoLogin = noLogin;
            setting.LoginView = "LoginView";
            setting.HomeView = "HomeView";
        });
    }

    // The local settings of an earlier run; with content, a current configuration of this version
    // with its car list, generic content and adverts.
    void StoreRun(const std::string& protocol, bool content, std::vector<KeyValuePair> extra = {},
                  const std::vector<Models::ADScheme>& adverts = {},
                  const Models::Config& config = Configuration()) const {
        std::vector<KeyValuePair> settings{{"Protocol", protocol}};
        if (content) {
            Store(config, "webconfig");
            Store(std::vector<Models::CarBrand>{}, "cars");
            Store(Models::GenericContent{}, "genericcontent");
            Store(adverts, "adschemes");
            // These stamps are copied from the configuration stored above, so "c1" stands on both
            // sides and the car list need not be fetched again. A test that wants outdated content
            // passes different values.
            settings.insert(settings.end(), {{"ConfigVersion", kVersion},
                                             {"CarsTimestamp", config.CarsTimestamp},
                                             {"GenericContentTimestamp", config.GenericContentTimestamp},
                                             {"ADTimestamp", config.ADTimestamp}});
        }
        // The extras are written with or without content, so a test can mark the start-up pages as
        // seen on a device that has nothing else stored.
        settings.insert(settings.end(), extra.begin(), extra.end());
        Store(settings, "localconfig");
    }
    // A session consists of two files: the login result with its token and the user's profile. The
    // token is the one that ServeFilters makes the server accept.
    void StoreSession(const std::string& entAlias) const {
        Store(Models::AuthResult{kToken, "open-1", "老李", entAlias}, "auth");
        Models::UserProfile profile;
        profile.Phone = "139";
        profile.OwnedCars = std::vector<int>{3};
        Store(profile, "user");
    }
    // Answers the start-up requests with success and mostly empty content. A test that needs
    // another answer registers its own handler for that path afterwards, which takes the place of
    // this one.
    void Serve(const Models::Config& config = Configuration()) {
        server.Handle(kConfigPath + 1, ApiServer::Envelope(0, "", json::ToJson(config)));
        server.Handle(kCarsPath + 1, ApiServer::Envelope(0, "", "[]"));
        server.Handle(kGaragePath + 1, ApiServer::Envelope(0, "", "{}"));
        server.Handle(kGenericPath + 1, ApiServer::Envelope(0, "", "{}"));
        server.Handle(kADPath + 1, ApiServer::Envelope(0, "", "[]"));
        server.Handle(kFiltersPath + 1, ApiServer::Envelope(0, "", "[]"));
        server.Handle(kProtocolsPath + 1,
                      ApiServer::Envelope(0, "", R"({"UserAgreement":"https://example.test/ua","PrivacyPolicy":""})"));
    }
    // A new run on the same device: the engine reset, the scene rebuilt, the files kept.
    void NextRun() {
        Restart();
        // The reset also drops the device, the scene and the version, so they are set again before
        // the next Boot.
        Screen::SetDevice(Device(2560, 1440, {0, 0, 2560, 1440}));
        BuildScene();
        Application::SetVersion(kVersion);
    }
    // The addresses are filled in after the component is added but before a frame runs; the
    // requests have to wait for that first frame to reach the loopback server.
    Main* Boot() {
        Main* main = SceneObject::Create("Main")->Add<Main>();
        main->Address = server.Address();
        main->MallAddress = server.Address() + "mall/";
        return main;
    }

    static std::string TopView() {
        // An empty result means that no view has been opened yet, which the retry test checks for.
        return UIManager::CurrentView ? std::string(UIManager::CurrentView->TypeName()) : "";
    }
    // Paths and device ids of the calls received, from the call with that index on.
    std::vector<std::string> Paths(size_t from = 0) const {
        std::vector<std::string> paths;
        // Works on one copy of the call list, so calls arriving meanwhile can't change its size
        // during the loop.
        const auto calls = server.Calls();
        for (size_t i = from; i < calls.size(); ++i) paths.push_back(calls[i].request.path);
        return paths;
    }
    // Covers the calls from index "from" up to but not including "to", with "to" cut to the number
    // of calls, so SIZE_MAX means up to the last. As a set, the result has a single element
    // exactly when the calls in the range carried the same id.
    std::set<std::string> DeviceIds(size_t from, size_t to) const {
        std::set<std::string> ids;
        const auto calls = server.Calls();
        for (size_t i = from; i < std::min(to, calls.size()); ++i) ids.insert(calls[i].request.Header("deviceid"));
        return ids;
    }
    // Gives the position of the first call to the path, or the number of calls when there was
    // none; Called relies on that second case.
    size_t IndexOf(const char* path) const {
        const auto paths = Paths();
        return static_cast<size_t>(std::find(paths.begin(), paths.end(), path) - paths.begin());
    }
    bool Called(const char* path) const { return IndexOf(path) < server.Calls().size(); }
    static MessageBoxView* OpenDialog() {
        Transform* root = UIManager::topViewRoot;
        // Searches from the last child backwards, because the last sibling lies on top. With three
        // children it starts at 2; without a root it starts at -1 and the loop doesn't run.
        for (int i = root ? root->ChildCount() - 1 : -1; i >= 0; --i)
            if (auto* box = root->GetChild(i)->GetSceneObject()->Get<MessageBoxView>();
                box && box->GetSceneObject()->ActiveSelf())
                return box;
        return nullptr;
    }
    size_t Count(const char* path) const {
        const auto paths = Paths();
        return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
    }
    // The enterprise filters are the one request here that is signed with the session token.
    void ServeFilters(Reply reply) {
        // The token is registered for this one path. Calling the method again replaces the reply,
        // which is how the retry test lets the server recover.
        server.SetToken(kToken, {kFiltersPath + 1});
        server.Handle(kFiltersPath + 1, std::move(reply));
    }
    static SceneObject* Button(std::string_view path) {
        // The agreement view has to be open, and the path is relative to it.
        return UIManager::GetView<ProtocolView>()->GetTransform()->Find(path)->GetSceneObject();
    }
    // Whole seconds with the fraction cut off, the form in which the usage time is stored.
    static std::string Seconds() { return std::to_string(static_cast<long long>(Time::RealTime())); }
    static void Settle() {
        // The condition becomes true on its 21st evaluation, when n reaches 21. The pause gives
        // late requests and replies time to arrive before a test claims that something did not
        // happen.
        RunUntil([n = 0]() mutable { return ++n > 20; });
    }
};

// --- the agreement and the two bindings

struct AgreementCase {
    const char* name;
    // The app version whose agreement was accepted in an earlier run; empty when none was.
    std::string accepted;
    bool shown;
};

class StartupSequenceAgreementTest : public StartupSequenceTest, public testing::WithParamInterface<AgreementCase> {};

// Follows the device id across the user's consent. Before it, nothing but the agreement addresses
// may be requested, and under a temporary id; after it, the requests carry the real one.
TEST_P(StartupSequenceAgreementTest, TheAgreementIsShownOncePerAppVersionUnderATemporaryBinding) {
    const AgreementCase& c = GetParam();
    // Both start-up stamps are "s1", so the start-up pages count as seen and the home screen
    // follows directly.
    StoreRun(c.accepted, true, {{"ShowStartupView", "s1"}, {"StartUpContentTimestamp", "s1"}});
    Serve();
    Boot();
    Frames(2);
    // Index of the first call that must carry the real id: 1 when the agreement page has cost one
    // request before it, otherwise 0.
    size_t firstReal = 0;
    if (c.shown) {
        ASSERT_EQ(TopView(), "ProtocolView");
        EXPECT_TRUE(server.Calls().empty()) << "nothing is synced before the agreement";
        Click(Button("Protocol/UsersProtocol"));
        ASSERT_TRUE(RunUntil([] { return UIManager::GetView<App2WebView>() != nullptr; }))
            << "the link opens the agreement page";
        EXPECT_EQ(Paths(), std::vector<std::string>{kProtocolsPath});
        const std::set<std::string> temporary = DeviceIds(0, 1);
        EXPECT_FALSE(temporary.count(ConfigHelper::DeviceId()))
            << "the agreement pages are asked for under a throwaway id";
        EXPECT_FALSE(temporary.count(""));
        UIManager::Return();
        Frames(1);
        // The second click must be answered from memory, hence the unchanged count of one call.
        Click(Button("Protocol/UsersProtocol"));
        ASSERT_NE(UIManager::GetView<App2WebView>(), nullptr) << "the addresses are kept for the run";
        EXPECT_EQ(server.Calls().size(), 1u);
        UIManager::Return();
        Frames(1);
        Click(Button("Protocol/Confirm"));
        firstReal = 1;
    }
    ASSERT_TRUE(RunUntil([] { return TopView() == "HomeView"; }));
    // Lets late calls come in, so that the check of the device ids covers them as well.
    Settle();
    EXPECT_EQ(ConfigHelper::Protocol(), kVersion);
    EXPECT_EQ(UIManager::GetView<ProtocolView>(), nullptr);
    ASSERT_GT(server.Calls().size(), firstReal);
    EXPECT_EQ(Paths()[firstReal], kConfigPath);
    EXPECT_EQ(DeviceIds(firstReal, SIZE_MAX), std::set<std::string>{ConfigHelper::DeviceId()})
        << "then bound with the real id";
    // Includes the call made under the temporary id: the server must have accepted that one too.
    for (const auto& call : server.Calls()) EXPECT_EQ(call.refusal, "") << call.request.path;
}

// An empty value and an older version both bring the agreement up, and only the running version
// skips it.
INSTANTIATE_TEST_SUITE_P(StartupSequence, StartupSequenceAgreementTest,
                         testing::Values(AgreementCase{"FirstInstallation", "", true},
                                         AgreementCase{"AppUpdated", "2.3.0", true},
                                         AgreementCase{"AcceptedForThisVersion", kVersion, false}));

TEST_F(StartupSequenceTest, TheAgreementsQuitButtonQuitsWithoutTheQuitDialog) {
    StoreRun("", true);
    Serve();
    Boot();
    Frames(2);
    ASSERT_EQ(TopView(), "ProtocolView");
    Click(Button("Protocol/Quit"));
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_TRUE(UIManager::Root()->GetAllInChildren<MessageBoxView>().empty()) << "no confirmation asked";
    // Quitting must not count as consent. The value stays empty, as in the first-installation case
    // above, so the next start asks again.
    EXPECT_EQ(ConfigHelper::Protocol(), "");
}

// --- the first screen of the standard build

struct FirstScreenCase {
    // One combination of stored settings and the view it must lead to.
    const char* name;
    std::string pagesSeen;  // ShowStartupView
    std::string upgradeRules;
    std::string screen;
    std::optional<bool> noLogin = std::nullopt;  // set: a build naming its login and home screens
};

class StartupSequenceFirstScreenTest : public StartupSequenceTest,
                                       public testing::WithParamInterface<FirstScreenCase> {};

// Stored content that is still current must be enough to choose the screen. With a single frame
// run, the start-up can't have waited for a reply.
TEST_P(StartupSequenceFirstScreenTest, ACurrentStoredConfigurationChoosesTheFirstScreenInTheFirstFrame) {
    const FirstScreenCase& c = GetParam();
    // Cases without a value keep the build's own settings, so they test the standard build.
    if (c.noLogin) UseBuildSettings("", *c.noLogin);
    const Models::Config config = Configuration(c.upgradeRules);
    StoreRun(kVersion, true, {{"ShowStartupView", c.pagesSeen}, {"StartUpContentTimestamp", "s1"}}, {}, config);
    Serve(config);
    Boot();
    Frames(1);
    EXPECT_EQ(TopView(), c.screen) << "no frame waited for the server";
    if (c.screen == "StartupView") {
        EXPECT_EQ(UIManager::CurrentView->GetTransform()->Parent(), UIManager::Root()) << "above both layers";
        // No button is pressed: the pages must move on by themselves and reach the home screen
        // within the limit.
        ASSERT_TRUE(Engine::RunUntil([] { return TopView() == "HomeView"; }, 1200)) << "past the last page";
    }
}

// The seen stamp "s1" equals the content stamp and leads home, while "s0" differs and brings the
// start-up pages. An upgrade rule takes precedence even when the pages were seen, and its empty
// platform and channel lists don't keep it from applying. In the last two cases nobody is logged
// in, and the login switch alone decides between login and home.
INSTANTIATE_TEST_SUITE_P(StartupSequence, StartupSequenceFirstScreenTest,
                         testing::Values(FirstScreenCase{"StartupPagesSeen", "s1", "", "HomeView"},
                                         FirstScreenCase{"NewStartupContent", "s0", "", "StartupView"},
                                         FirstScreenCase{
                                             "UpgradeRuleApplies", "s1",
                                             R"([{"Enable":true,"Content":"新版本","Platforms":[],"Channels":[]}])",
                                             "UpgradeUpdateView"},
                                         FirstScreenCase{"NobodyLoggedIn", "s1", "", "LoginView", false},
                                         FirstScreenCase{"NobodyLoggedInWithoutLogin", "s1", "", "HomeView", true}));

// --- the start-up media

TEST_F(StartupSequenceTest, StartupMediaArePreDownloadedAndTheBrandPagesFollowOnTheNextStart) {
    // A server apart from the API's, so that its list of received requests holds media and nothing
    // else.
    TestServer media;
    // Each file begins as its format does.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), mp4("\0\0\0\x18"
                                                                      "ftypmp42",
                                                                      12);
    // The byte strings above carry explicit lengths because they contain zero bytes, at which a
    // plain C string would end. The MP4 literal is split after \x18, since the "f" of "ftyp" would
    // otherwise be read as a further hex digit.
    for (const char* path : {"/p1.png", "/logo.png", "/home.png", "/other.png"})
        media.Handle("GET", path, Reply{.body = png, .contentType = "image/png"});
    media.Handle("GET", "/v1.mp4", Reply{.body = mp4, .contentType = "video/mp4"});
    const std::string at = media.BaseUrl();
    // Two entries are here to be passed over: the .m3u8 stream, and the second scheme of the
    // StartUpBrands type with its /other.png.
    const std::vector<Models::ADScheme> adverts{
        Scheme("11", ADType::StartUpAD, "t-ad", {{2, at + "/p1.png"}, {3, at + "/v1.mp4"}, {6, at + "/stream.m3u8"}}),
        Scheme("12", ADType::StartUpBrands, "t-brands", {{2, at + "/logo.png"}}, 1),
        Scheme("13", ADType::StartUpBrands, "t-other", {{2, at + "/other.png"}}),
        Scheme("x", ADType::HomeAD, "t-home", {{2, at + "/home.png"}}),
    };
    // The content stamp of the start-up pages is the MD5 of the scheme's own stamp. Storing it as
    // both seen and current makes the pages count as seen, so they can't hide what happens to the
    // brand pages.
    const std::string pagesStamp = Md5Hash::GetMd5Hash("t-ad");
    StoreRun(kVersion, true, {{"ShowStartupView", pagesStamp}, {"StartUpContentTimestamp", pagesStamp}}, adverts);
    Serve();
    Boot();
    Frames(1);
    EXPECT_EQ(TopView(), "HomeView") << "the brand pages wait for their media";
    // The second argument asks for cached content only: the scheme is known in the first frame,
    // but its media count only after the download.
    EXPECT_TRUE(ConfigHelper::GetADContent(ADType::StartUpAD, false, 0));
    EXPECT_FALSE(ConfigHelper::GetADContent(ADType::StartUpAD, true, 0)) << "its media are not cached yet";
    ASSERT_TRUE(RunUntil([] {
        return ConfigHelper::GetADContent(ADType::StartUpAD, true, 0) &&
               ConfigHelper::GetADContent(ADType::StartUpBrands, true, 0) &&
               ConfigHelper::GetADContent(ADType::HomeAD, true, 0);
    }));
    std::set<std::string> fetched;
    // Gathered in a set, as the order of the downloads is not fixed.
    for (const auto& request : media.Received()) fetched.insert(request.path);
    EXPECT_EQ(fetched, (std::set<std::string>{"/p1.png", "/v1.mp4", "/logo.png", "/home.png"}))
        << "streams and second schemes are left";
    EXPECT_EQ(ConfigHelper::StartUpContentTimestamp(), pagesStamp);
    // The brand pages keep a stamp of their own, derived from "t-brands" in the same way.
    EXPECT_EQ(ConfigHelper::StartUpADContentTimestamp(), Md5Hash::GetMd5Hash("t-brands"));

    NextRun();
    Serve();
    Boot();
    Frames(1);
    // The media fetched by the first run are on disk now, so the brand page can open in the very
    // first frame.
    EXPECT_EQ(TopView(), "StartupLogoView");
    EXPECT_EQ(UIManager::CurrentView->GetTransform()->Parent(), UIManager::Root());
    ASSERT_TRUE(RunUntil([] { return TopView() == "HomeView"; })) << "the start-up pages were seen for this content";
}

// A first start whose advert schemes arrive after the rest of the content: their media are still
// fetched in that run.
TEST_F(StartupSequenceTest, AdvertSchemesArrivingAfterTheStartUpAskedForItsMediaAreFetchedToo) {
    TestServer media;
    // The length of 16 covers the 8 signature bytes, the 4 length bytes and "IHDR"; without it the
    // string would end at the first zero byte.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    media.Handle("GET", "/home.png", Reply{.body = png, .contentType = "image/png"});
    StoreRun(kVersion, false);
    Serve();
    Reply late = ApiServer::Envelope(0, "",
                                     json::ToJson(std::vector<Models::ADScheme>{
                                         Scheme("x", ADType::HomeAD, "t-home", {{2, media.BaseUrl() + "/home.png"}})}));
    // Holds back only the advert reply, so the rest of the content is ready first. The first wait
    // below proves that this gap was really there.
    late.delay = std::chrono::milliseconds(400);
    server.Handle(kADPath + 1, late);
    Boot();
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::IsReady() && ConfigHelper::ADSchemes().empty(); }))
        << "ready before the schemes arrive";
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::GetADContent(ADType::HomeAD, true, 0).has_value(); }));
    // The image must be requested once, not again when the schemes are processed.
    EXPECT_EQ(media.Received().size(), 1u);
}

// --- the login session

struct SessionCase {
    const char* name;
    int garageCode;  // -5: the server says the session expired
    std::string openId;
};

class StartupSequenceSessionTest : public StartupSequenceTest, public testing::WithParamInterface<SessionCase> {};

// The garage request is the one whose answer reveals an expired session. The session must be in
// place after the first frame already, because the requests that follow are made with it.
TEST_P(StartupSequenceSessionTest, AStoredSessionIsRestoredAndAnExpiredOneDropped) {
    const SessionCase& c = GetParam();
    StoreRun(kVersion, true, {{"ShowStartupView", "s1"}, {"StartUpContentTimestamp", "s1"}});
    StoreSession("");
    Serve();
    // Registered after Serve, so the case's code replaces the successful answer.
    server.Handle(kGaragePath + 1, ApiServer::Envelope(c.garageCode, "", "{}"));
    Boot();
    Frames(1);
    EXPECT_EQ(UserHelper::OpenId, "open-1") << "restored before the sync";
    ASSERT_TRUE(RunUntil([this] { return Called(kGaragePath); }));
    Settle();
    for (const auto& call : server.Calls()) EXPECT_EQ(call.refusal, "") << call.request.path;
    EXPECT_EQ(UserHelper::OpenId, c.openId);
    // Token and open id must go together: an expired session leaves neither behind.
    EXPECT_EQ(APIHelper::AccessToken(), c.openId.empty() ? "" : kToken);
    // Losing the session doesn't move the user away, so both cases stay on the home screen.
    EXPECT_EQ(TopView(), "HomeView");
}

INSTANTIATE_TEST_SUITE_P(StartupSequence, StartupSequenceSessionTest,
                         testing::Values(SessionCase{"Current", 0, "open-1"}, SessionCase{"Expired", -5, ""}));

// --- the enterprise branches

struct EnterpriseCase {
    const char* name;
    bool noLogin;
    std::string storedUser;  // enterprise alias of the stored session; none when empty
    std::string screen;
    bool enterpriseSync;
};

class StartupSequenceEnterpriseTest : public StartupSequenceTest, public testing::WithParamInterface<EnterpriseCase> {};

// No content is stored, so the screen must be chosen from the build settings and the stored
// session alone, before the server has answered. The later checks then show which requests that
// choice leads to.
TEST_P(StartupSequenceEnterpriseTest, TheBuildSettingsChooseTheScreens) {
    const EnterpriseCase& c = GetParam();
    UseBuildSettings("ent", c.noLogin);
    StoreRun(kVersion, false, {{"ShowStartupView", "s1"}});
    if (!c.storedUser.empty()) StoreSession(c.storedUser);
    Serve();
    ServeFilters(ApiServer::Envelope(0, "", "[]"));
    Boot();
    Frames(1);
    EXPECT_EQ(TopView(), c.screen) << "shown before the configuration is ready";
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::GenericContentReady(); }));
    // The enterprise sync takes place only for a stored user of this enterprise, so only that case
    // waits for full readiness.
    if (c.enterpriseSync) {
        ASSERT_TRUE(RunUntil([] { return ConfigHelper::IsReady(); }));
        // A path never called would also compare greater, so it is the Called check below that
        // proves the request was made.
        EXPECT_GT(IndexOf(kFiltersPath), IndexOf(kGenericPath)) << "after the generic content";
    }
    Settle();
    EXPECT_EQ(Called(kFiltersPath), c.enterpriseSync);
    for (const auto& call : server.Calls()) EXPECT_EQ(call.refusal, "") << call.request.path;
    // The car list is fetched where the home screen is reached: without a login, or with a stored
    // enterprise user. At the login screen it is not requested.
    EXPECT_EQ(Called(kCarsPath), c.noLogin || c.enterpriseSync);
    // Checked again after the sync, to show that late answers don't replace the screen.
    EXPECT_EQ(TopView(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(StartupSequence, StartupSequenceEnterpriseTest,
                         testing::Values(EnterpriseCase{"NoLogin", true, "", "HomeView", false},
                                         EnterpriseCase{"LoginNobodyStored", false, "", "LoginView", false},
                                         EnterpriseCase{"LoginEnterpriseUserStored", false, "ent", "HomeView", true}));

// --- failures offer a retry

TEST_F(StartupSequenceTest, WithoutAnAnswerTheRetryDialogAppearsAndARetryBootsOn) {
    StoreRun(kVersion, false);
    // Booted before Serve, so the server has no handler for the configuration request and the
    // start-up fails.
    Boot();
    ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }));
    EXPECT_EQ(OpenDialog()->titleText->text, "网络异常");
    // No view may open behind the dialog, as there is no stored configuration to build one from.
    EXPECT_EQ(TopView(), "");
    Serve();
    Click(OpenDialog()->leftBtn->GetSceneObject());
    ASSERT_TRUE(RunUntil([] { return TopView() == "StartupView"; })) << "new content: the start-up pages";
}

// The general content arrives but the enterprise filters fail, which must keep the app from
// counting as ready. The retry then has to complete the start-up.
TEST_F(StartupSequenceTest, AFailedEnterpriseSyncOffersARetry) {
    UseBuildSettings("ent", false);
    StoreRun(kVersion, false);
    StoreSession("ent");
    Serve();
    ServeFilters(Reply{.status = 500});
    Boot();
    ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }));
    EXPECT_EQ(OpenDialog()->titleText->text, "网络异常");
    EXPECT_FALSE(ConfigHelper::IsReady());
    ServeFilters(ApiServer::Envelope(0, "", "[]"));
    Click(OpenDialog()->leftBtn->GetSceneObject());
    ASSERT_TRUE(RunUntil([] { return ConfigHelper::IsReady(); }));
    for (const auto& call : server.Calls()) EXPECT_EQ(call.refusal, "") << call.request.path;
    // One failed call and one from the retry: the request is not repeated by itself while the
    // dialog is open.
    EXPECT_EQ(Count(kFiltersPath), 2u);
}

// --- build kind, installed version, usage time

TEST_F(StartupSequenceTest, AReleaseBuildSwitchesTheLogOffAndTheInstalledVersionIsRecorded) {
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        // Each pass is a run of its own, so the log switch and Main's state don't carry over from
        // the debug pass to the release pass.
        NextRun();
        Application::SetDebugBuild(debug);
        // Switched on beforehand, so the release pass proves that the start-up turns it off.
        Debug::SetLogEnabled(true);
        StoreRun(kVersion, true, {{"NewInstall", "2.3.0"}});
        Boot();
        // Read before a frame has run, so the version must be recorded while the component is
        // being added. The old value "2.3.0" shows that it is overwritten.
        EXPECT_EQ(ConfigHelper::NewInstall(), kVersion);
        Frames(1);
        EXPECT_EQ(Debug::LogEnabled(), debug);
    }
}

TEST_F(StartupSequenceTest, PausingAndQuittingRecordTheUsageTimeAndResumingDoesNot) {
    StoreRun(kVersion, true);
    Boot();
    // Enough frames for the clock to pass a full second, since the recorded time has no fractions
    // and would otherwise stay at "0".
    Frames(75);
    Application::SetPaused(true);
    const std::string paused = ConfigHelper::UsageTime();
    EXPECT_EQ(paused, Seconds());
    EXPECT_NE(paused, "0");
    Frames(60);
    Application::SetPaused(false);
    // The clock went on for 60 frames, so an unchanged value shows that resuming writes nothing.
    EXPECT_EQ(ConfigHelper::UsageTime(), paused);
    Frames(60);
    Engine::NotifyQuit();
    EXPECT_EQ(ConfigHelper::UsageTime(), Seconds());
    // A second group of frames has passed since the pause, so the value recorded on quitting must
    // be a later one.
    EXPECT_NE(ConfigHelper::UsageTime(), paused);
}

}  // namespace
