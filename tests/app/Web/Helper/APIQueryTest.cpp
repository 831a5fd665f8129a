/*
 * Drives the API client against a loopback server and checks both ends: what the server received
 * and how the reply came back. The client's events and the request callbacks append to one string
 * log, so a test can compare content, order and number of outcomes in a single equality. Most
 * tests set a canned reply with Handle, call Post, step frames until the log is long enough and
 * then compare. The table-driven suites cover signing, reply envelopes, unreadable replies and
 * key/value pairing; the single tests cover tokens, redirects, time limits, the waiting overlay,
 * aborting and rebinding. Overlay and abort settings are armed before a Post and used up by a
 * request that goes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Xxtea.h"
#include "support/ApiServer.h"
#include "support/EngineFixture.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::ApiServer;
using testing_support::ReceivedField;
using testing_support::ReceivedRequest;
using testing_support::Reply;
using testing_support::StatusName;
using FieldValue = APIRequest::FieldValue;
using Bytes = std::vector<uint8_t>;

namespace {

// Shared by the loopback server, the client binding and Enciphered(), so a reply enciphered with
// it can be read by the client. The log tests also search for this text in each logged line.
constexpr const char* kReplyKey = "QuillaneReplyKey";
constexpr const char* kDevice = "device-7";
// The text expected for every transport failure here: offline, HTTP 500, dropped connection,
// stopped server, redirect and time limit. It arrives with code 10000, while unreadable replies
// use 10001.
constexpr const char* kOffline = "连接网络失败，请确保您的设备已连接网络！";

// The reply data type used by all the requests. A member missing from the JSON keeps its default,
// so {"Id":3} reads as Id 3 with an empty Name and logs as "3:".
struct Plan {
    int Id = 0;
    std::string Name;
    template <class M>
    void Map(M& m) {
        // The quoted names are the JSON keys, and they also appear in the key paths of the log
        // lines, as in "Data.Id". Renaming one breaks both the canned replies and those
        // expectations.
        m("Id", Id);
        m("Name", Name);
    }
};
using PlanData = std::optional<Plan>;

// Table cases print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the case structs. The constraint limits it to types with a lowercase name member; Plan, which
// has Name, is left out.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Keeps absent data apart from a default Plan: no value gives "null", while an empty Plan gives
// "0:".
std::string DataText(const PlanData& data) { return data ? std::to_string(data->Id) + ":" + data->Name : "null"; }

// A client bound to a loopback server; the events of EventHelper and the callbacks land in one log.
class APIFixture : public testing_support::EngineFixture {
protected:
    // The base fixture comes first, then the client is bound, then the events are subscribed, all
    // before a test can post. Tests that need another address call Init again afterwards.
    void SetUp() override {
        EngineFixture::SetUp();
        // The mall address gets a suffix of its own, so the two base addresses differ.
        APIHelper::Init(server.Address(), server.Address() + "mall/", kReplyKey, kDevice);
        EventHelper::OnErrorEvent.Subscribe(
            [this](int code, const std::string& e) { log.push_back("error " + std::to_string(code) + " " + e); });
        EventHelper::OnInfoTipsEvent.Subscribe(
            [this](const std::string& info, bool) { log.push_back("info " + info); });
        // Keeps the request as well as logging the tips, so a test can ask for its progress while
        // it runs and after it has ended.
        EventHelper::OnStartWaitingEvent.Subscribe(
            [this](const std::string& tips, const std::shared_ptr<APIRequest>& request) {
                log.push_back("start " + tips);
                waitingRequest = request;
            });
        // The tips follow a fixed space, so an end without tips logs as "end error " with a
        // trailing space; the abort test expects exactly that.
        EventHelper::OnEndWaitingEvent.Subscribe([this](bool error, const std::string& tips) {
            log.push_back(std::string("end ") + (error ? "error " : "ok ") + tips);
        });
        EventHelper::OnUnAuthEvent.Subscribe(
            [this](int code, const std::string& e) { log.push_back("unauth " + std::to_string(code) + " " + e); });
    }

    // Posts to the path and logs the callback as "<name> <status> <data>".
    void Post(const std::string& path, const std::string& name = "callback", bool auth = false,
              const APIRequest::FieldMap& dic = {}, APIRequest::Form form = {}) {
        // The callback may run many frames after this function has returned, so it holds its own
        // copy of name. Offline it runs before the inner Post returns. The form is moved because
        // it is not needed here again.
        APIHelper::helper->Post<PlanData>(
            APIHelper::helper->GetUrl(path),
            [this, name](PlanData data, HTTPStatus status) {
                log.push_back(name + " " + StatusName(status) + " " + DataText(data));
            },
            auth, dic, std::move(form));
    }

    // Transfers move in real time while the clock is stepped: frames a little real time apart.
    static bool RunUntil(const std::function<bool()>& done) {
        // Each check of the condition first sleeps 2 ms, which gives the loopback transfer real
        // time to progress between frames. Without the sleep the frames could run out before a
        // reply arrives. A false result means the condition was never met, hence the ASSERT_TRUE
        // at the callers.
        return Engine::RunUntil(
            [&] {
                std::this_thread::sleep_for(2ms);
                return done();
            },
            3000);
    }
    // Counts events and callbacks alike: a failure with tips makes two entries, and a request
    // under the overlay makes three (start, end, callback). Using "at least" means a surplus entry
    // does not hang the wait but shows up in the comparison that follows.
    bool RunUntilLogged(size_t entries) {
        return RunUntil([&] { return log.size() >= entries; });
    }

    // A member rather than a local, so its address is known when SetUp binds the client.
    ApiServer server{kReplyKey};
    std::vector<std::string> log;
    // Shared ownership keeps the request readable after the client is done with it. Null until an
    // overlay has started.
    std::shared_ptr<APIRequest> waitingRequest;
};

// --- the signed request, as the server recomputes it

struct SignCase {
    // One row of the signature table: the key list and values go through ConvertToDic, and the
    // remaining members say what must be signed and what must arrive.
    const char* name;
    const char* keyList;
    std::vector<FieldValue> values;
    const char* token;  // the session token, sent with auth
    const char* data;   // the data string the signature covers
    // The fields as the server parsed them, in order of arrival. File parts also carry a file name
    // and a content type.
    std::vector<ReceivedField> sent;
};

class APISignatureTest : public APIFixture, public ::testing::WithParamInterface<SignCase> {};

// Checks the signature twice: the server refuses a request whose sign it does not agree with, and
// the test rebuilds the signed text on its own. The second check fixes the exact text, which
// agreement between client and server alone would not show.
TEST_P(APISignatureTest, TheServersRecomputedSignAgreesAndCoversTheSortedTextFieldsOnly) {
    const SignCase& c = GetParam();
    server.Handle("Api/Plans/SavePlan", ApiServer::Envelope(0, "", R"({"Id":3,"Name":"车"})"));
    // Both sides need the same token before the request goes out, since the token is part of the
    // signed text but is not sent.
    server.SetToken(c.token);
    APIHelper::SetAccessToken(c.token);
    Post("Api/Plans/SavePlan", "callback", true, APIQuery::ConvertToDic(c.keyList, c.values));
    ASSERT_TRUE(RunUntilLogged(1));

    EXPECT_EQ(log, std::vector<std::string>{"callback OK 3:车"});
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const ReceivedRequest& r = calls[0].request;
    EXPECT_EQ(calls[0].refusal, "");
    // The nonce and timestamp differ per request, so they are read back from the headers. The
    // token part stays even when the token is empty, but the data part is left out entirely when
    // there is nothing to sign. ListInKeyOrder gives
    // "deviceid=device-7&noncestr=N&timestamp=T&token=&data=id=7&name=a", with N and T taken from
    // the headers.
    std::string signText = std::string("deviceid=") + kDevice + "&noncestr=" + r.Header("noncestr") +
                           "&timestamp=" + r.Header("timestamp") + "&token=" + c.token +
                           (*c.data ? std::string("&data=") + c.data : std::string());
    EXPECT_EQ(r.Header("sign"), APIRequest::Sign(signText));
    EXPECT_EQ(r.fields, c.sent);
}

// The PNG signature plus one byte of content, the shortest input beyond the bare signature. It
// must travel as picture.png with type image/png.
const Bytes kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 7};
// The bare signature with nothing after it must not count as an image, so the part becomes
// picture.dat with a generic type. Together with kPng this marks the boundary between 8 and 9
// bytes.
const Bytes kPngSignatureOnly{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Keys are signed in sorted order whatever the list order: "name,id" with "a" and 7 gives
// "id=7&name=a". A trailing ampersand is cut from the signed text only, so note "x&" is signed as
// "id=1&note=x" but sent as "x&". A null is signed and sent as an empty field. Byte values are
// sent as file parts and left out of the signature, so a request with nothing but bytes signs no
// data at all.
INSTANTIATE_TEST_SUITE_P(
    Requests, APISignatureTest,
    ::testing::Values(
        SignCase{"NoFields", "", {}, "", "", {}}, SignCase{"NoFieldsWithToken", "", {}, "tok-9", "", {}},
        SignCase{"KeyOrderNotListOrder", "name,id", {"a", 7}, "tok-9", "id=7&name=a", {{"id", "7"}, {"name", "a"}}},
        SignCase{"ListInKeyOrder", "id,name", {7, "a"}, "", "id=7&name=a", {{"id", "7"}, {"name", "a"}}},
        SignCase{"NullIsAnEmptyField",
                 "picture2,title",
                 {nullptr, "t"},
                 "",
                 "picture2=&title=t",
                 {{"picture2", ""}, {"title", "t"}}},
        SignCase{"NumbersInTheirPlainForm",
                 "big,h,w",
                 {int64_t{1} << 40, 2.0f, 0.25f},
                 "",
                 "big=1099511627776&h=2&w=0.25",
                 {{"big", "1099511627776"}, {"h", "2"}, {"w", "0.25"}}},
        SignCase{"TrailingAmpersandLeavesTheSignatureOnly",
                 "id,note",
                 {1, "x&"},
                 "",
                 "id=1&note=x",
                 {{"id", "1"}, {"note", "x&"}}},
        SignCase{"ChineseText", "name", {"车身 贴纸"}, "", "name=车身 贴纸", {{"name", "车身 贴纸"}}},
        SignCase{"BytesAreAnUnsignedFilePart",
                 "id,picture",
                 {5, kPng},
                 "tok-9",
                 "id=5",
                 {{"id", "5"}, {"picture", std::string(kPng.begin(), kPng.end()), "picture.png", "image/png"}}},
        SignCase{"SignatureOnlyIsNoPng",
                 "picture",
                 {kPngSignatureOnly},
                 "",
                 "",
                 {{"picture", std::string(kPngSignatureOnly.begin(), kPngSignatureOnly.end()), "picture.dat",
                   "application/octet-stream"}}}),
    [](const auto& info) { return info.param.name; });

// The first request is posted without auth although the client holds a token, and the server,
// which has none yet, must accept its signature. So the token did not enter the signed text.
TEST_F(APIFixture, WithoutAuthTheTokenStaysOutOfTheSignatureAndNoTokenEverTravels) {
    server.Handle("Api/Config/GetConfig", ApiServer::Envelope(0, ""));
    APIHelper::SetAccessToken("secret-token");
    Post("Api/Config/GetConfig", "callback", false, APIQuery::ConvertToDic("channel", {"Vantor"}));
    ASSERT_TRUE(RunUntilLogged(1));
    EXPECT_EQ(log, std::vector<std::string>{"callback OK null"});

    // A server holding the token refuses a request that carries it anywhere; one signed with it passes.
    server.SetToken("secret-token");
    // With auth set the same call is signed with the token, which the server now holds too.
    Post("Api/Config/GetConfig", "auth", true, APIQuery::ConvertToDic("channel", {"Vantor"}));
    ASSERT_TRUE(RunUntilLogged(2));
    EXPECT_EQ(log[1], "auth OK null");
    // Covers both calls: neither was refused, and no header value contains the token, even as part
    // of a longer text.
    for (const auto& call : server.Calls()) {
        EXPECT_EQ(call.refusal, "");
        for (const auto& [name, value] : call.request.headers)
            EXPECT_EQ(value.find("secret-token"), std::string::npos) << name;
    }
}

// While a session is open, calls with and without it are in flight together: the server checks
// each against the token of its own endpoint, whatever the order in which they arrive.
TEST_F(APIFixture, CallsWithAndWithoutTheSessionInFlightTogetherAreEachSignedForTheirEndpoint) {
    server.Handle("Api/Enterprise/GetResFilters", ApiServer::Envelope(0, ""));
    server.Handle("Api/AD/GetADSchemes", ApiServer::Envelope(0, ""));
    // The token applies to this one endpoint; the other is checked as a call without a session. A
    // client that used one token state for all requests in flight would be refused on one of them.
    server.SetToken("secret-token", {"Api/Enterprise/GetResFilters"});
    APIHelper::SetAccessToken("secret-token");
    Post("Api/AD/GetADSchemes", "ad", false);
    Post("Api/Enterprise/GetResFilters", "filters", true);
    Post("Api/AD/GetADSchemes", "ad again", false);
    ASSERT_TRUE(RunUntilLogged(3));
    // The replies may come in any order, so the log is sorted first. "ad OK null" precedes "ad
    // again OK null" because a capital O sorts before a small a.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"ad OK null", "ad again OK null", "filters OK null"}));
    for (const auto& call : server.Calls()) EXPECT_EQ(call.refusal, "") << call.request.path;
}

// A form handed in by the caller is merged with the signed text fields: the text field arrives
// first, followed by the file under its own name and type.
TEST_F(APIFixture, ACallersFormTravelsWithTheSignedFieldsAndMakesTheBodyMultipart) {
    server.Handle("Api/FeedBack/Add", ApiServer::Envelope(0, ""));
    APIRequest::Form form;
    form.files.push_back({"image", "shot.jpg", "image/jpeg", {1, 2, 3}});
    Post("Api/FeedBack/Add", "callback", false, APIQuery::ConvertToDic("content", {"很好"}), form);
    ASSERT_TRUE(RunUntilLogged(1));
    EXPECT_EQ(log, std::vector<std::string>{"callback OK null"});
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].refusal, "");
    // The three file bytes come back as a string. None of them is zero, so building the expected
    // string from a literal does not cut it short.
    EXPECT_EQ(calls[0].request.fields,
              (std::vector<ReceivedField>{{"content", "很好"},
                                          {"image", std::string("\x01\x02\x03"), "shot.jpg", "image/jpeg"}}));
}

// --- the reply envelope, by outcome

struct ReplyCase {
    const char* name;
    // A function rather than a finished Reply: the table is built before any fixture exists, and
    // an enciphered envelope needs the running server.
    std::function<Reply(const ApiServer&)> reply;
    // The complete log in order, so an event that is missing, extra or out of place fails the
    // case.
    std::vector<std::string> log;
};

class APIReplyTest : public APIFixture, public ::testing::WithParamInterface<ReplyCase> {};

// Waits for the callback instead of a number of entries, because the cases log between one and
// three. The extra frames afterwards give a second callback or a late event the chance to appear
// and break the equality.
TEST_P(APIReplyTest, EachOutcomeGivesItsStatusDataAndTipsWithOneCallback) {
    server.Handle("Api/Plans/GetPlan", GetParam().reply(server));
    Post("Api/Plans/GetPlan");
    ASSERT_TRUE(RunUntil([&] { return !log.empty() && log.back().starts_with("callback"); }));
    Frames(5);
    EXPECT_EQ(log, GetParam().log);
}

// The data argument is raw JSON spliced into the envelope, so the default is a JSON null and not a
// string.
Reply Plain(int code, const char* tips, const char* data = "null") { return ApiServer::Envelope(code, tips, data); }

// Code 0 delivers the data, and tips go to an info event. Code -5 gives UnAuth and raises the
// session event between the error event and the callback; -10000 gives Abort without a session
// event; other codes such as 5 give Error and drop any data sent along. Without tips no error
// event is raised. A body that cannot be read gives code 10001, and a failed transfer gives 10000.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, APIReplyTest,
    ::testing::Values(
        ReplyCase{"Success",
                  [](const ApiServer&) { return Plain(0, "已保存", R"({"Id":3,"Name":"车"})"); },
                  {"info 已保存", "callback OK 3:车"}},
        ReplyCase{
            "SuccessWithoutTips", [](const ApiServer&) { return Plain(0, "", R"({"Id":3})"); }, {"callback OK 3:"}},
        ReplyCase{"Enciphered",
                  [](const ApiServer& s) { return s.EncipheredEnvelope(0, "", R"({"Id":8,"Name":"轮毂"})"); },
                  {"callback OK 8:轮毂"}},
        ReplyCase{"EncipheredWithoutSaltData",
                  [](const ApiServer&) {
                      // With Encrypt set the plain Data member is ignored: Id 1 must not reach the
                      // callback, which gets null data with status OK.
                      return Reply{.body = R"({"Code":0,"Tips":null,"Encrypt":true,"Data":{"Id":1},"SaltData":""})"};
                  },
                  {"callback OK null"}},
        ReplyCase{"EncipheredUnderAnotherKey",
                  [](const ApiServer&) {
                      // The text is valid Base64 but enciphered with a key the client does not
                      // hold, so the failure comes from deciphering and not from decoding. It must
                      // end as an ordinary parse failure.
                      return Reply{.body = R"({"Code":0,"Encrypt":true,"SaltData":")" +
                                           Xxtea::EncryptToBase64(R"({"Id":8})", "AnotherKey") + "\"}"};
                  },
                  {"error 10001 数据解析失败！", "callback Error null"}},
        ReplyCase{"SaltDataNotBase64",
                  [](const ApiServer&) { return Reply{.body = R"({"Code":0,"Encrypt":true,"SaltData":"%%%"})"}; },
                  {"error 10001 数据解析失败！", "callback Error null"}},
        ReplyCase{"ServerErrorDropsTheData",
                  [](const ApiServer&) { return Plain(5, "方案不存在", R"({"Id":3})"); },
                  {"error 5 方案不存在", "callback Error null"}},
        ReplyCase{"ErrorWithoutTipsIsSilent", [](const ApiServer&) { return Plain(7, ""); }, {"callback Error null"}},
        ReplyCase{"SessionExpiredRaisesTheEventBeforeTheCallback",
                  [](const ApiServer&) { return Plain(-5, "登录过期"); },
                  {"error -5 登录过期", "unauth -5 登录过期", "callback UnAuth null"}},
        ReplyCase{"AbortCodeFromTheServerIsNoSessionExpiry",
                  [](const ApiServer&) { return Plain(-10000, ""); },
                  {"callback Abort null"}},
        ReplyCase{"EmptyBody",
                  [](const ApiServer&) { return Reply{.body = ""}; },
                  {"error 10001 请求的数据为空！", "callback Error null"}},
        ReplyCase{"Garbage",
                  [](const ApiServer&) { return Reply{.body = "<html>502</html>"}; },
                  {"error 10001 数据解析失败！", "callback Error null"}},
        ReplyCase{"JsonButNoObject",
                  [](const ApiServer&) { return Reply{.body = "[1,2]"}; },
                  {"error 10001 数据解析失败！", "callback Error null"}},
        ReplyCase{"JsonNull",
                  [](const ApiServer&) { return Reply{.body = "null"}; },
                  {"error 10001 数据解析失败！", "callback Error null"}},
        ReplyCase{"DataOfAnotherShape",
                  [](const ApiServer&) { return Plain(0, "", R"({"Id":"three"})"); },
                  {"error 10001 数据解析失败！", "callback Error null"}},
        ReplyCase{"HttpErrorStatusWhateverTheBody",
                  [](const ApiServer&) {
                      // Starts from an envelope that would succeed, so the HTTP status alone
                      // causes the failure. Neither its tips nor its data may come through.
                      Reply reply = Plain(0, "已保存", R"({"Id":3})");
                      reply.status = 500;
                      return reply;
                  },
                  {std::string("error 10000 ") + kOffline, "callback Error null"}},
        ReplyCase{"DroppedConnection",
                  [](const ApiServer&) { return Reply{.body = Plain(0, "").body, .dropConnection = true}; },
                  {std::string("error 10000 ") + kOffline, "callback Error null"}}),
    [](const auto& info) { return info.param.name; });

// Replies that cannot be read are logged by their key path only: never a value of the reply
// (the session token of a login, deciphered data) nor the reply key.
struct SecretReplyCase {
    const char* name;
    std::function<Reply(const ApiServer&)> reply;
    // The one line expected in the debug log. A second line fails the case too.
    const char* logged;
};

// Planted in the replies as the value that must not leak. The test searches for its middle part,
// so a shortened copy in the log is caught as well.
constexpr const char* kSecret = "tok-7f3a9c-SECRET";

class APIReplyLogTest : public APIFixture, public ::testing::WithParamInterface<SecretReplyCase> {};

// The exact comparison already fixes the text; the searches afterwards name the line that carries
// the value or the key when a message changes. The debug subscription has to be in place before
// the Post.
TEST_P(APIReplyLogTest, NoValueOrKeyReachesTheLog) {
    std::vector<std::string> logged;
    Debug::OnLogMessage().Subscribe([&logged](const std::string& message, LogType) { logged.push_back(message); });
    server.Handle("Api/user/Login", GetParam().reply(server));
    Post("Api/user/Login");
    ASSERT_TRUE(RunUntil([&] { return !log.empty() && log.back().starts_with("callback"); }));
    EXPECT_EQ(log.back(), "callback Error null");
    EXPECT_EQ(logged, std::vector<std::string>{GetParam().logged});
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find("7f3a9c"), std::string::npos) << line;
        EXPECT_EQ(line.find(kReplyKey), std::string::npos) << line;
    }
}

// Builds the envelope by hand so that the plain text can be broken JSON or enciphered with a
// foreign key. Base64 contains no quotes or backslashes, so the result can be spliced into the
// JSON string unescaped.
std::string Enciphered(const std::string& plain, const char* key = kReplyKey) {
    return R"({"Code":0,"Encrypt":true,"SaltData":")" + Xxtea::EncryptToBase64(plain, key) + "\"}";
}

// The path names the place where reading stopped. A body cut short has no path, and a wrongly
// typed member is named in full, as Data.Id or SaltData.Id. Deciphered text that is no JSON stops
// at SaltData, whether it was cut or enciphered with another key, so the two give the same line.
INSTANTIATE_TEST_SUITE_P(
    Secrets, APIReplyLogTest,
    ::testing::Values(SecretReplyCase{"CutReply",
                                      [](const ApiServer&) {
                                          // The body ends inside the string value of Name, so the
                                          // parser has already met the planted value when it
                                          // fails.
                                          return Reply{.body = std::string(R"({"Code":0,"Data":{"Name":")") + kSecret};
                                      },
                                      "APIQuery: the reply cannot be read"},
                      SecretReplyCase{"WrongTypedMember",
                                      [](const ApiServer&) {
                                          return ApiServer::Envelope(0, "",
                                                                     std::string(R"({"Id":")") + kSecret + "\"}");
                                      },
                                      "APIQuery: the reply cannot be read at Data.Id"},
                      SecretReplyCase{"CutDecipheredData",
                                      [](const ApiServer&) {
                                          return Reply{.body = Enciphered(std::string(R"({"Name":")") + kSecret)};
                                      },
                                      "APIQuery: the reply cannot be read at SaltData"},
                      SecretReplyCase{"WrongTypedDecipheredMember",
                                      [](const ApiServer&) {
                                          return Reply{.body = Enciphered(std::string(R"({"Id":")") + kSecret + "\"}")};
                                      },
                                      "APIQuery: the reply cannot be read at SaltData.Id"},
                      SecretReplyCase{"Undecipherable",
                                      [](const ApiServer&) {
                                          return Reply{.body = Enciphered(std::string(R"({"Name":")") + kSecret + "\"}",
                                                                          "AnotherKey")};
                                      },
                                      "APIQuery: the reply cannot be read at SaltData"}),
    [](const auto& info) { return info.param.name; });

TEST_F(APIFixture, AStoppedServerGivesTheNetworkFailure) {
    std::string address;
    {
        // Lives only in this block, long enough to hand out an address; the server is destroyed
        // before the client is bound to it.
        ApiServer gone(kReplyKey);
        address = gone.Address();
    }
    // Replaces the binding made in SetUp, so the request goes to the address of the stopped
    // server.
    APIHelper::Init(address, address, kReplyKey, kDevice);
    Post("Api/Config/GetConfig");
    ASSERT_TRUE(RunUntilLogged(2));
    EXPECT_EQ(log, (std::vector<std::string>{std::string("error 10000 ") + kOffline, "callback Error null"}));
}

TEST_F(APIFixture, AServerThatAcceptsAndNeverAnswersEndsTheOverlayWithTheNetworkFailureAtTheTimeLimit) {
    // The delay is far beyond the time limit, so only the limit can end the request.
    server.Handle("Api/Plans/SavePlan", Reply{.delay = 1h});
    // Has to be lowered before the Post for this request to run under it.
    APIRequest::TimeLimit = 500ms;
    APIHelper::DoWaiting("保存中", ProgressType::None);
    const auto start = std::chrono::steady_clock::now();
    Post("Api/Plans/SavePlan");
    ASSERT_TRUE(RunUntilLogged(3));
    // A generous upper bound: it shows that the 500 ms limit ended the request while leaving room
    // for slow machines.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // With an overlay open, the failure text goes to its end event and no separate "error 10000"
    // entry appears.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start 保存中", std::string("end error ") + kOffline, "callback Error null"}));
}

TEST_F(APIFixture, RedirectsAreErrorsWithALogLineNamingTheTarget) {
    std::vector<std::string> errors;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });
    // The target would answer with valid data, so a client that followed the redirect would log
    // "callback OK 3:" and fail the comparison.
    server.Handle("Api/Plans/Moved", ApiServer::Envelope(0, "", R"({"Id":3})"));
    // Covers temporary and permanent redirects, both those that keep the method and those that
    // clients commonly turn into a GET.
    for (int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        // Both lists are emptied on each pass, since the wait counts entries and the comparisons
        // expect those of one request.
        log.clear();
        errors.clear();
        server.Handle("Api/Plans/GetPlan",
                      Reply{.status = status, .headers = {{"Location", server.Address() + "Api/Plans/Moved"}}});
        Post("Api/Plans/GetPlan");
        ASSERT_TRUE(RunUntilLogged(2));
        EXPECT_EQ(log, (std::vector<std::string>{std::string("error 10000 ") + kOffline, "callback Error null"}));
        EXPECT_EQ(errors, std::vector<std::string>{APIHelper::helper->GetUrl("Api/Plans/GetPlan") + " HTTP " +
                                                   std::to_string(status) + ": redirect to " + server.Address() +
                                                   "Api/Plans/Moved not followed"});
    }
    // Confirms from the server's side that the target was not requested in any of the four passes.
    for (const auto& call : server.Calls()) EXPECT_NE(call.request.path, "/Api/Plans/Moved");
}

// The tips are handed to the callback as an argument, so no "info" or "error" entry may appear,
// for success or for failure. The frames before the comparison leave time for a stray one.
TEST_F(APIFixture, CustomCallbacksReceiveTheTipsAndNoToastIsShown) {
    server.Handle("Api/user/Login", ApiServer::Envelope(3, "密码错误"));
    server.Handle("Api/user/Info", ApiServer::Envelope(0, "欢迎", R"({"Id":1})"));
    for (const char* path : {"Api/user/Login", "Api/user/Info"}) {
        APIHelper::helper->PostCustomCallback<PlanData>(
            APIHelper::helper->GetUrl(path),
            [this](PlanData data, HTTPStatus status, const std::string& tips) {
                log.push_back(StatusName(status) + " " + DataText(data) + " " + tips);
            },
            false, {});
    }
    ASSERT_TRUE(RunUntilLogged(2));
    Frames(5);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Error null 密码错误", "OK 1: 欢迎"}));
}

// --- issuing: offline answers, the waiting overlay, requests for one address

TEST_F(APIFixture, OfflineTheCallbackRunsBeforeThePostReturnsAndTheArmedOverlayWaitsForTheNextOnlineRequest) {
    // The overlay is still armed from before, so this request opens it without another DoWaiting
    // call, and its tips end the overlay instead of raising an info event.
    server.Handle("Api/Plans/SavePlan", ApiServer::Envelope(0, "已保存", R"({"Id":4})"));
    Application::SetInternetReachable(false);
    APIHelper::DoWaiting("保存中", ProgressType::None);
    Post("Api/Plans/SavePlan");
    EXPECT_EQ(log, (std::vector<std::string>{std::string("error 10000 ") + kOffline, "callback Error null"}));

    log.clear();
    Application::SetInternetReachable(true);
    Post("Api/Plans/SavePlan");
    ASSERT_TRUE(RunUntilLogged(3));
    EXPECT_EQ(log, (std::vector<std::string>{"start 保存中", "end ok 已保存", "callback OK 4:"}));
    EXPECT_EQ(server.Calls().size(), 1u) << "the offline request was never sent";
}

// DoWaiting arms the next request only. The first Post makes three entries (start, end, callback);
// the second runs without overlay and adds an info event and a callback, five in all.
TEST_F(APIFixture, TheOverlayEndsWithTheRepliesTipsInsteadOfAToastAndShowsTheArmedProgress) {
    server.Handle("Api/Plans/SavePlan", ApiServer::Envelope(6, "保存失败"));
    server.Handle("Api/Plans/List", ApiServer::Envelope(0, "已加载"));
    APIHelper::DoWaiting("上传中", ProgressType::UploadProgress);
    Post("Api/Plans/SavePlan", "save");
    // Checked without running a frame: the start event is raised during the Post itself.
    ASSERT_TRUE(waitingRequest);
    EXPECT_EQ(waitingRequest->Progress(), "0%");
    ASSERT_TRUE(RunUntilLogged(3));
    Post("Api/Plans/List", "list");
    ASSERT_TRUE(RunUntilLogged(5));
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start 上传中", "end error 保存失败", "save Error null", "info 已加载",
                                             "list OK null"}))
        << "the overlay was armed for one request only";
    EXPECT_EQ(waitingRequest->Progress(), "") << "no progress once the request has ended";
}

TEST_F(APIFixture, TwoRequestsToOneAddressBothAnswer) {
    // The delay keeps the first request open while the second is issued, so both are in flight to
    // the same address.
    server.Handle("Api/Cars/GetCars", Reply{.body = ApiServer::Envelope(0, "", R"({"Id":1})").body, .delay = 300ms});
    Post("Api/Cars/GetCars", "first");
    Post("Api/Cars/GetCars", "second");
    ASSERT_TRUE(RunUntilLogged(2));
    Frames(5);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"first OK 1:", "second OK 1:"}));
}

TEST_F(APIFixture, WithAbortPreviousArmedTheRunningRequestAnswersAbortAndTheNewOneRunsOn) {
    // The delay is long enough for the first request to be still running when the second one
    // aborts it.
    server.Handle("Api/Cars/Slow", Reply{.body = ApiServer::Envelope(0, "", R"({"Id":1})").body, .delay = 1500ms});
    server.Handle("Api/Cars/Other", ApiServer::Envelope(0, "", R"({"Id":9})"));
    APIHelper::DoWaiting("加载中", ProgressType::DownloadProgress);
    Post("Api/Cars/Slow", "first");
    Frames(2);
    // Only arms the abort; the running request ends when the next Post is made.
    APIHelper::AbortPrevious();
    Post("Api/Cars/Slow", "second");
    // Consumed by the request above: a later request does not abort its predecessor.
    Post("Api/Cars/Other", "third");
    Post("Api/Cars/Other", "fourth");
    ASSERT_TRUE(RunUntilLogged(6));
    Frames(5);
    ASSERT_GE(log.size(), 3u);
    // The aborted request comes first in the log: its overlay ends with the error flag and no
    // tips, then its callback gets Abort. The length check above guards the iterator arithmetic.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"start 加载中", "end error ", "first Abort null"}));
    std::vector<std::string> rest(log.begin() + 3, log.end());
    // The order of the three remaining replies is not fixed, as the second is delayed and the
    // others are not. "third OK" also shows that the fourth request to the same address left it
    // alone.
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"fourth OK 9:", "second OK 1:", "third OK 9:"}));
}

// --- binding and fields

TEST_F(APIFixture, BindingAgainReplacesTheAddressesAndKeepsTheSession) {
    // The token is set under the first binding and must outlive the second. No request is sent;
    // only the addresses are composed.
    APIHelper::SetAccessToken("tok-1");
    APIHelper::Init("https://api.example/", "https://mall.example/", "k", "device-8");
    EXPECT_EQ(APIHelper::helper->GetUrl("Api/Plans/DeletePlan"), "https://api.example/Api/Plans/DeletePlan");
    EXPECT_EQ(APIHelper::helper->GetMallUrl("api/communityposts"), "https://mall.example/api/communityposts");
    EXPECT_EQ(APIHelper::AccessToken(), "tok-1");
}

// Derives from the engine fixture directly because APIFixture binds the client in SetUp, and this
// test needs a call made before the test's first Init.
class APIHelperTest : public testing_support::EngineFixture {};

TEST_F(APIHelperTest, SettingsMadeBeforeTheFirstBindingAreKept) {
    APIHelper::SetAccessToken("tok-1");
    APIHelper::Init("https://api.example/", "https://mall.example/", "k", "device-8");
    EXPECT_EQ(APIHelper::AccessToken(), "tok-1");
}

struct DicCase {
    const char* name;
    const char* keyList;
    std::vector<FieldValue> values;
    APIRequest::FieldMap dic;
    // Whether the numbers of keys and values differ, which logs one message but still yields a
    // map.
    bool logsMismatch;
};

class APIConvertToDicTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<DicCase> {};

// The log is compared in both directions: a mismatch gives exactly one message, and matching
// counts give none.
TEST_P(APIConvertToDicTest, PairsKeysWithValuesInKeyOrder) {
    std::vector<std::string> logged;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType) { logged.push_back(message); });
    EXPECT_EQ(APIQuery::ConvertToDic(GetParam().keyList, GetParam().values), GetParam().dic);
    EXPECT_EQ(logged,
              GetParam().logsMismatch ? std::vector<std::string>{"键值对数量不一致"} : std::vector<std::string>{});
}

// An empty key list gives no keys, yet an empty item between commas counts as one: "a,,b" with 1,
// 2, 3 puts 2 under the empty key. Surplus values are dropped and missing ones become null, both
// with the message. A repeated key is no mismatch, since "a,a" has two items for two values, and
// the later value 2 wins.
INSTANTIATE_TEST_SUITE_P(
    Lists, APIConvertToDicTest,
    ::testing::Values(DicCase{"Empty", "", {}, {}, false},
                      DicCase{"Sorted", "page,id", {2, "x"}, {{"id", "x"}, {"page", 2}}, false},
                      DicCase{"EmptyItemsKept", "a,,b", {1, 2, 3}, {{"", 2}, {"a", 1}, {"b", 3}}, false},
                      DicCase{"ExtraValuesDropped", "a", {1, 2}, {{"a", 1}}, true},
                      DicCase{"MissingValuesAreNull", "a,b", {1}, {{"a", 1}, {"b", nullptr}}, true},
                      DicCase{"ARepeatedKeyKeepsTheLastValue", "a,a", {1, 2}, {{"a", 2}}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
