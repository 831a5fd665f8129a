#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "Helper/ConfigHelper.h"
#include "Helper/GarageHelper.h"
#include "Helper/MobHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "support/ApiServer.h"
#include "support/EngineFixture.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"
#include "Web/Models/ResourceFilter.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::ApiServer;
using testing_support::Reply;

namespace {

constexpr const char* kReplyKey = "QuillaneReplyKey";
constexpr const char* kStorageKey = "QuillaneTestKey";
constexpr const char* kDevice = "device-7";
constexpr const char* kToken = "tok-stored-1";
constexpr const char* kNewToken = "tok-login-2";
constexpr const char* kWait = "请等待……";
constexpr const char* kProfilePath = "Api/user/GetUserProfile";
constexpr const char* kProfileJson =
    R"({"Name":"小王","Phone":"139","Email":"","Avatar":"","Gender":1,"Details":"","CertifiedCars":[],"OwnedCars":[5],"FollowingCars":[]})";
constexpr const char* kAuthJson = R"({"Token":"tok-login-2","OpenId":"open-2","Name":"小王","EntAlias":""})";

Models::AuthResult Auth(const char* token, const char* entAlias = "") { return {token, "open-1", "老李", entAlias}; }

Models::UserProfile Profile(const char* phone, const char* email, bool ownedCars = true) {
    Models::UserProfile profile;
    profile.Name = "老李";
    profile.Phone = phone;
    profile.Email = email;
    if (ownedCars) profile.OwnedCars = std::vector<int>{3};
    return profile;
}

// Who is logged in, as "open id|name|enterprise alias|client token".
std::string State() {
    return UserHelper::OpenId + "|" + UserHelper::Name + "|" + UserHelper::EntAlias + "|" + APIHelper::AccessToken();
}

template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The client bound to a loopback server, under the storage key; the waiting overlays and the
// success statuses are recorded.
class UserHelperTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StorageHelper::Key = kStorageKey;
        APIHelper::Init(server.Address(), server.Address() + "mall/", kReplyKey, kDevice);
        EventHelper::OnStartWaitingEvent.Subscribe(
            [this](const std::string& tips, const auto&) { waiting.push_back(tips); });
    }

    // The session of the previous run, restored.
    void Restore(const std::optional<Models::AuthResult>& auth,
                 const std::optional<Models::UserProfile>& profile) const {
        if (auth) StorageHelper::Save(*auth, "auth");
        if (profile) StorageHelper::Save(*profile, "user");
        StoreFilters();
        UserHelper::Init();
    }
    static void StoreFilters() {
        StorageHelper::Save(std::vector<Models::ResourceFilter>{{"CarBrand", true, {"4"}}}, "resourcefilter");
    }

    UserHelper::Success Record() {
        return [this](HTTPStatus status) { statuses.push_back(status); };
    }

    // Frames a little real time apart, as loopback transfers need; each frame may act first.
    static bool RunUntil(
        const std::function<bool()>& done, const std::function<void()>& act = [] {}) {
        return Engine::RunUntil(
            [&] {
                std::this_thread::sleep_for(2ms);
                act();
                return done();
            },
            3000);
    }

    static std::string FileOf(const char* name) {
        return PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(name);
    }
    static bool Stored(const char* name) { return std::filesystem::exists(FileOf(name)); }
    static std::string Raw(const char* name) {
        std::ostringstream text;
        text << std::ifstream(FileOf(name), std::ios::binary).rdbuf();
        return text.str();
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& call : server.Calls()) {
            EXPECT_EQ(call.refusal, "") << call.request.path;
            paths.push_back(call.request.path);
        }
        return paths;
    }

    ApiServer server{kReplyKey};
    std::vector<std::string> waiting;
    std::vector<HTTPStatus> statuses;
};

// --- restore at start-up

struct RestoreCase {
    const char* name;
    std::optional<Models::AuthResult> auth;
    std::optional<Models::UserProfile> profile;
    const char* state;
    const char* phone;  // of User
    bool garageHoldsUser;
    bool sessionKept;  // the stored "auth" and "user"
};

class UserHelperRestoreTest : public UserHelperTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(UserHelperRestoreTest, RestoresATrustedStoredSessionAndOtherwiseStartsLoggedOut) {
    const RestoreCase& c = GetParam();
    Restore(c.auth, c.profile);

    EXPECT_EQ(State(), c.state);
    ASSERT_NE(UserHelper::User(), nullptr);
    EXPECT_EQ(UserHelper::User()->Phone, c.phone);
    EXPECT_EQ(GarageHelper::UserProfile(), c.garageHoldsUser ? UserHelper::User() : nullptr);
    EXPECT_EQ(Stored("auth"), c.sessionKept);
    EXPECT_EQ(Stored("user"), c.sessionKept);
    EXPECT_TRUE(Stored("resourcefilter")) << "a start-up ends no session";
}

INSTANTIATE_TEST_SUITE_P(
    UserHelperStored, UserHelperRestoreTest,
    ::testing::Values(RestoreCase{"SessionWithProfile", Auth(kToken), Profile("138", ""), "open-1|老李||tok-stored-1",
                                  "138", true, true},
                      RestoreCase{"EnterpriseSubAccountWithEmail", Auth(kToken, "ent-a"), Profile("", "a@b.c"),
                                  "open-1|老李|ent-a|tok-stored-1", "", true, true},
                      RestoreCase{"ProfileWithoutPhoneOrEmailStaysOutOfTheGarage", Auth(kToken), Profile("", ""),
                                  "open-1|老李||tok-stored-1", "", false, true},
                      RestoreCase{"FirstStart", std::nullopt, std::nullopt, "|||", "", false, false},
                      RestoreCase{"ProfileWithoutOwnedCarsIsNotTrusted", Auth(kToken), Profile("138", "", false), "|||",
                                  "", false, false},
                      RestoreCase{"AuthWithoutProfile", Auth(kToken), std::nullopt, "|||", "", false, false},
                      RestoreCase{"EmptyToken", Auth(""), Profile("138", ""), "|||", "138", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserHelperTest, StoredSessionIsEnciphered) {
    Restore(Auth(kToken), Profile("138", ""));
    EXPECT_EQ(Raw("auth").find(kToken), std::string::npos);
    EXPECT_EQ(Raw("auth").find("open-1"), std::string::npos);
    EXPECT_EQ(Raw("user").find("138"), std::string::npos);
}

TEST_F(UserHelperTest, AnAppliedLoginResultMarksThePlanListStale) {
    UserHelper::Init();
    PlanHelper::PlansReady = false;
    UserHelper::UpdateAuth(std::nullopt);
    EXPECT_FALSE(PlanHelper::PlansReady) << "no result";
    UserHelper::UpdateAuth(Auth(kToken));
    EXPECT_TRUE(PlanHelper::PlansReady);
}

// --- ending the session

struct EndCase {
    const char* name;
    bool loggedIn;
    std::function<void()> end;
    std::vector<std::string> paths;  // sent to the server
};

class UserHelperEndTest : public UserHelperTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UserHelperEndTest, DropsTokenIdsStoredSessionFiltersAndTheGaragesProfile) {
    const EndCase& c = GetParam();
    ConfigHelper::SetConfigValue("GenericContentTimestamp", "g1");
    Restore(c.loggedIn ? std::optional(Auth(kToken)) : std::nullopt, Profile("138", ""));
    StoreFilters();
    const std::shared_ptr<Models::UserProfile> profile = UserHelper::User();
    server.SetToken(APIHelper::AccessToken());
    server.Handle("Api/user/Logout", ApiServer::Envelope(0, ""));

    c.end();
    ASSERT_TRUE(RunUntil([&] { return server.Calls().size() >= c.paths.size(); }));
    Frames(5);

    EXPECT_EQ(Paths(), c.paths);
    EXPECT_EQ(State(), "|||");
    EXPECT_EQ(UserHelper::User(), profile) << "the last profile stays in memory";
    EXPECT_EQ(GarageHelper::UserProfile(), nullptr);
    for (const char* name : {"auth", "user"}) EXPECT_FALSE(Stored(name)) << name;
    EXPECT_EQ(Stored("resourcefilter"), !c.loggedIn) << "the filters go with a session that ends";
    EXPECT_EQ(ConfigHelper::GetConfigValue("GenericContentTimestamp", ""), c.loggedIn ? "" : "g1")
        << "the next start fetches the generic content with the build's filters";
}

INSTANTIATE_TEST_SUITE_P(
    UserHelperEnds, UserHelperEndTest,
    ::testing::Values(EndCase{"Logout", true, [] { UserHelper::Logout(); }, {"/Api/user/Logout"}},
                      EndCase{"LogoutWhileLoggedOut", false, [] { UserHelper::Logout(); }, {}},
                      EndCase{"DeleteAccount", true, [] { UserHelper::DeleteAccount(); }, {}},
                      EndCase{"CancelAuth", true, [] { UserHelper::CancelAuth(); }, {}},
                      EndCase{"SessionExpiredEvent", true, [] { EventHelper::UnAuthHandle(-5, "登录过期"); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserHelperTest, ReplyCodeMinusFiveEndsTheSessionBeforeTheCallerHearsUnAuth) {
    Restore(Auth(kToken), Profile("138", ""));
    server.SetToken(kToken);
    server.Handle(kProfilePath, ApiServer::Envelope(-5, "登录过期"));
    std::string stateHeard;
    UserHelper::GetUserProfile([&](HTTPStatus status) {
        statuses.push_back(status);
        stateHeard = State();
    });
    ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }));

    EXPECT_EQ(statuses, std::vector{HTTPStatus::UnAuth});
    EXPECT_EQ(stateHeard, "|||");
    EXPECT_EQ(Paths(), std::vector<std::string>{"/Api/user/GetUserProfile"});
    EXPECT_FALSE(Stored("auth"));
    EXPECT_FALSE(Stored("user"));
}

// --- logins and registrations, each followed by the profile fetch

struct LoginCase {
    const char* name;
    std::function<void(UserHelper::Success)> call;
    const char* path;
    Reply reply;
    Reply profile;
    HTTPStatus status;
    bool loggedIn;
    std::vector<std::string> waiting;  // overlays shown
    bool profileFetched;
};

// Login replies wait a little, so that the server can take up the new token before the profile request.
Reply Slow(Reply reply) {
    reply.delay = 150ms;
    return reply;
}

const Reply kLoggedIn = Slow(ApiServer::Envelope(0, "", kAuthJson));
const Reply kProfile = ApiServer::Envelope(0, "", kProfileJson);

void Login(UserHelper::Success s) { UserHelper::Login("138", "pw-secret", "", std::move(s)); }
void SubAccountLogin(UserHelper::Success s) { UserHelper::SubAccountLogin("a1@ent", "pw-secret", std::move(s)); }
void AuthorizedLogin(UserHelper::Success s) { UserHelper::AuthorizedLogin(22, "wx-open", "wx-token", std::move(s)); }
void Register(UserHelper::Success s) { UserHelper::Register("138", "pw-secret", "1234", std::move(s)); }
void AuthorizedRegister(UserHelper::Success s) {
    UserHelper::AuthorizedRegister(22, "wx-open", "wx-union", "小王", std::nullopt, 1, "wx-token", "138", "pw-secret",
                                   "1234", 1, std::move(s));
}

class UserHelperLoginTest : public UserHelperTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(UserHelperLoginTest, KeepsTheSessionThenFetchesAndKeepsTheProfile) {
    const LoginCase& c = GetParam();
    UserHelper::Init();
    const std::shared_ptr<Models::UserProfile> before = UserHelper::User();
    server.Handle(c.path, c.reply);
    server.Handle(kProfilePath, c.profile);

    c.call(Record());
    ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); },
                         [&] {
                             if (!server.Calls().empty()) server.SetToken(kNewToken);
                         }));
    Frames(5);

    EXPECT_EQ(statuses, std::vector{c.status});
    EXPECT_EQ(waiting, c.waiting);
    std::vector<std::string> paths{std::string("/") + c.path};
    if (c.loggedIn) paths.push_back(std::string("/") + kProfilePath);
    EXPECT_EQ(Paths(), paths);
    EXPECT_EQ(State(), c.loggedIn ? "open-2|小王||tok-login-2" : "|||");
    const auto auth = StorageHelper::Read<Models::AuthResult>("auth", true);
    EXPECT_EQ(auth ? auth->Token : "none", c.loggedIn ? kNewToken : "none");
    if (auth) {
        EXPECT_EQ(Raw("auth").find(kNewToken), std::string::npos);
    }

    EXPECT_EQ(UserHelper::NewestProfile, c.profileFetched);
    EXPECT_EQ(UserHelper::User()->Phone, c.profileFetched ? "139" : "");
    EXPECT_EQ(UserHelper::User() == before, !c.profileFetched);
    EXPECT_EQ(GarageHelper::UserProfile(), c.profileFetched ? UserHelper::User() : nullptr);
    const auto stored = StorageHelper::Read<Models::UserProfile>("user", true);
    EXPECT_EQ(stored ? stored->Phone : "none", c.profileFetched ? "139" : "none");
}

const std::vector<std::string> kBoth{kWait, kWait};
const std::vector<std::string> kProfileOnly{kWait};

INSTANTIATE_TEST_SUITE_P(
    UserHelperAccounts, UserHelperLoginTest,
    ::testing::Values(
        LoginCase{"Login", Login, "Api/user/Login", kLoggedIn, kProfile, HTTPStatus::OK, true, kBoth, true},
        LoginCase{"SubAccountLogin",
                  SubAccountLogin,
                  "Api/Enterprise/Login",
                  kLoggedIn,
                  kProfile,
                  HTTPStatus::OK,
                  true,
                  {},
                  true},
        LoginCase{"AuthorizedLogin", AuthorizedLogin, "Api/user/AuthorizedLogin", kLoggedIn, kProfile, HTTPStatus::OK,
                  true, kProfileOnly, true},
        LoginCase{"Register", Register, "Api/user/Register", kLoggedIn, kProfile, HTTPStatus::OK, true, kBoth, true},
        LoginCase{"AuthorizedRegister", AuthorizedRegister, "Api/user/AuthorizedRegister", kLoggedIn, kProfile,
                  HTTPStatus::OK, true, kBoth, true},
        LoginCase{"AuthorizedLoginWithoutAccountIsUnregistered",
                  AuthorizedLogin,
                  "Api/user/AuthorizedLogin",
                  ApiServer::Envelope(0, ""),
                  kProfile,
                  HTTPStatus::Unregistered,
                  false,
                  {},
                  false},
        LoginCase{"AuthorizedLoginRefused",
                  AuthorizedLogin,
                  "Api/user/AuthorizedLogin",
                  ApiServer::Envelope(1, "授权失败"),
                  kProfile,
                  HTTPStatus::Error,
                  false,
                  {},
                  false},
        LoginCase{"LoginRefused", Login, "Api/user/Login", ApiServer::Envelope(1, "密码错误"), kProfile,
                  HTTPStatus::Error, false, kProfileOnly, false},
        LoginCase{"LoginOkWithoutRecordFails", Login, "Api/user/Login", ApiServer::Envelope(0, ""), kProfile,
                  HTTPStatus::Error, false, kProfileOnly, false},
        LoginCase{"RegisterOkWithoutTokenFails", Register, "Api/user/Register",
                  ApiServer::Envelope(0, "", R"({"Token":"","OpenId":"open-2","Name":"小王","EntAlias":""})"), kProfile,
                  HTTPStatus::Error, false, kProfileOnly, false},
        LoginCase{"ProfileFetchFailingKeepsTheSession", Login, "Api/user/Login", kLoggedIn,
                  ApiServer::Envelope(1, "失败"), HTTPStatus::Error, true, kBoth, false},
        LoginCase{"ProfileOkWithoutDataKeepsThePreviousProfile", Login, "Api/user/Login", kLoggedIn,
                  ApiServer::Envelope(0, ""), HTTPStatus::Error, true, kBoth, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserHelperTest, ProfileArrivingAfterTheSessionEndedIsNotKept) {
    Restore(Auth(kToken), Profile("138", ""));
    server.SetToken(kToken);
    server.Handle(kProfilePath, Slow(kProfile));

    UserHelper::GetUserProfile(Record());
    ASSERT_TRUE(RunUntil([&] { return !server.Calls().empty(); }));
    UserHelper::CancelAuth();
    ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }));

    EXPECT_EQ(statuses, std::vector{HTTPStatus::UnAuth});
    EXPECT_EQ(UserHelper::User()->Phone, "138");
    EXPECT_FALSE(UserHelper::NewestProfile);
    EXPECT_FALSE(Stored("user"));
    EXPECT_EQ(GarageHelper::UserProfile(), nullptr);
}

// --- profile changes

struct DetailsCase {
    const char* name;
    const char* sentName;
    const char* signature;
    int gender;
    Reply reply;
    const char* kept;  // "User.Name|UserHelper::Name|Details|Gender", in memory and stored
};

class UserHelperDetailsTest : public UserHelperTest, public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(UserHelperDetailsTest, AcceptedChangesGoIntoTheStoredProfile) {
    const DetailsCase& c = GetParam();
    Models::UserProfile profile = Profile("138", "");
    profile.Details = "///{}";
    profile.Gender = 1;
    Restore(Auth(kToken), profile);
    server.SetToken(kToken);
    server.Handle("Api/user/ModifyUserDetails", c.reply);

    UserHelper::ModifyUserDetails(
        c.sentName, c.signature, c.gender,
        [this](std::optional<Models::Empty>, HTTPStatus status) { statuses.push_back(status); });
    ASSERT_TRUE(RunUntil([&] { return !statuses.empty(); }));

    const auto text = [](const Models::UserProfile& p) {
        return p.Name + "|" + UserHelper::Name + "|" + p.Details + "|" + std::to_string(p.Gender);
    };
    EXPECT_EQ(waiting, kProfileOnly);
    EXPECT_EQ(text(*UserHelper::User()), c.kept);
    EXPECT_EQ(text(*StorageHelper::Read<Models::UserProfile>("user", false)), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    UserHelperChanges, UserHelperDetailsTest,
    ::testing::Values(DetailsCase{"NameSignatureAndGender", "小李", "///{\"Birthday\":\"2000-1-2\"}", 0,
                                  ApiServer::Envelope(0, ""), "小李|小李|///{\"Birthday\":\"2000-1-2\"}|0"},
                      DetailsCase{"EmptyNameAndSignatureKeepTheirsButGenderIsOverwritten", "", "", -1,
                                  ApiServer::Envelope(0, ""), "老李|老李|///{}|-1"},
                      DetailsCase{"Refused", "小李", "x", 0, ApiServer::Envelope(1, "失败"), "老李|老李|///{}|1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored session is applied by Init alone; until then nothing, not even an expiry, touches it.
TEST_F(UserHelperTest, BeforeInitTheStoredSessionIsNeitherUsedNorTouched) {
    StorageHelper::Save(Auth(kToken), "auth");
    StorageHelper::Save(Profile("138", ""), "user");
    StoreFilters();
    EventHelper::UnAuthHandle(-5, "登录过期");
    EXPECT_EQ(State(), "|||");
    EXPECT_EQ(UserHelper::User()->Phone, "");
    for (const char* name : {"auth", "user", "resourcefilter"}) EXPECT_TRUE(Stored(name)) << name;

    UserHelper::Init();
    EXPECT_EQ(State(), "open-1|老李||tok-stored-1");
    EXPECT_EQ(UserHelper::User()->Phone, "138");
}

TEST_F(UserHelperTest, SmsIsSentByTheSdkOnlyWhenTheServersSdkSettingsEnableIt) {
    const struct {
        const char* settings;  // Basics.MobConfig
        SMSChannel channel;
    } cases[] = {
        {"", SMSChannel::Server},
        {R"({"EnableSMS":false})", SMSChannel::Server},
        {"not json", SMSChannel::Server},
        {R"({"EnableSMS":true})", SMSChannel::MobAPP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        Restart();
        ConfigHelper::Init();
        Models::Config config;
        config.Basics.MobConfig = c.settings;
        StorageHelper::Save(config, "webconfig");
        ConfigHelper::Init();
        EXPECT_EQ(UserHelper::SmsSendChannel(), c.channel);
        EXPECT_TRUE(MobHelper::SMSSDK()) << "reading the channel sets the SDK host up";
    }
}

}  // namespace
