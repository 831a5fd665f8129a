/*
 * Drives the client's web wrappers against a local server and compares both the request that
 * arrived and the log of what the caller and the user would see. Table rows pair one wrapper call
 * with its path, signed text, file parts and reply; each row runs through a success test and a
 * fault test. A fixture binds the client to the server and gathers event messages and callback
 * results in one ordered log, so the order of entries is part of what is checked. Server replies
 * must be set up before the call, and engine frames must run afterwards for an answer to arrive.
 * Separate tests cover offline reports, refused replies, a downloaded picture and an IP location
 * lookup with its own HTTP server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Configs/PlanConfig.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "Helper/CoroutineHelper.h"
#include "support/ApiServer.h"
#include "support/EngineFixture.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EnterpriseAPIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/SMSChannel.h"
#include "Web/Helper/SMSType.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::ApiServer;
using testing_support::ReceivedField;
using testing_support::ReceivedRequest;
using testing_support::Reply;
using testing_support::StatusName;
using Bytes = std::vector<uint8_t>;

namespace {

// Given to both the server and APIHelper::Init. The two ends must hold the same key, so change it
// in one place only, here.
constexpr const char* kReplyKey = "QuillaneReplyKey";
// Differs from the "dev-1" that the rows pass as an argument, so a wrapper that sent this id in
// place of its argument would fail the comparison of the signed text.
constexpr const char* kDevice = "device-7";
// Long and distinctive enough to be searched for as plain text: the success test looks for it in
// the headers and form fields of the request, where it must not appear.
constexpr const char* kToken = "tok-session-9";
// The smallest reply data for a model that is a single object. A row whose callback takes a vector
// needs kList instead, as the shape has to match the model.
constexpr const char* kObject = "{}";
constexpr const char* kList = "[{}]";

// The eight-byte PNG signature and one byte more. It is enough for a wrapper to send the bytes as
// image/png; it is not a picture that could be decoded.
const Bytes kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 7};
// The bytes of {"Timestamp":"1"}. The wrappers take a plan as raw bytes, so the tests compare it
// byte for byte and never parse it.
const Bytes kPlan{'{', '"', 'T', 'i', 'm', 'e', 's', 't', 'a', 'm', 'p', '"', ':', '"', '1', '"', '}'};

// Copies by iterator range, so a zero byte would not end the text early and an empty input gives
// an empty string.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The part expected for image bytes: the file name is built from the form key, so "avatar" gives
// avatar.png with type image/png.
ReceivedField PngPart(const char* key) { return {key, Text(kPng), std::string(key) + ".png", "image/png"}; }
// The part expected for bytes without a known image signature: "picture2" gives picture2.dat with
// type application/octet-stream. Contact sends both kinds in one request.
ReceivedField DataPart(const char* key, const Bytes& bytes) {
    return {key, Text(bytes), std::string(key) + ".dat", "application/octet-stream"};
}
// Must stay below kPlan: objects at namespace scope in one file are initialised in the order of
// their definition, and this one copies kPlan's bytes.
const ReceivedField kPlanPart = DataPart("plan", kPlan);
// The same three bytes, file name and type that PictureForm puts in. The two must change together,
// or the rows that send a caller's form fail.
const ReceivedField kPicturePart{"picture", "\x01\x02\x03", "cover.jpg", "image/jpeg"};

// A caller's form carrying a picture, as the plan store builds it.
APIRequest::Form PictureForm() {
    // The form is built anew on each call, so a wrapper that adds its own parts to it cannot
    // affect another row.
    APIRequest::Form form;
    form.files.push_back({"picture", "cover.jpg", "image/jpeg", {1, 2, 3}});
    return form;
}

// Makes the callbacks of the wrappers; each logs "<status> data|null" (and the tips in the custom
// style). The model named is the reply data the wrapper must answer with.
struct Sink {
    // Not owned. The callbacks copy this pointer, so they may outlive the Sink they came from but
    // not the vector, which belongs to the fixture.
    std::vector<std::string>* log;

    // For wrappers that report their tips through the events. The callback therefore logs no tips,
    // and a success reads "OK data", a failure "Error null".
    template <class T>
    APIHelper::Reply<T> Of() const {
        // Captures the pointer by value, not this, since the wrapper keeps the callback until the
        // reply comes in.
        return [log = log](std::optional<T> data, HTTPStatus status) {
            log->push_back(StatusName(status) + (data ? " data" : " null"));
        };
    }
    // For wrappers that hand the tips to the caller. The text follows the data word after a space,
    // as in "OK data 好" or "Error null 今天已投票！".
    template <class T>
    APIHelper::CustomReply<T> Custom() const {
        return [log = log](std::optional<T> data, HTTPStatus status, const std::string& tips) {
            log->push_back(StatusName(status) + (data ? " data " : " null ") + tips);
        };
    }
    // For the plan wrappers, which answer with a shared pointer where the others use an optional.
    // It writes the same text as Of, so their rows share the expectations of Style::Post.
    template <class T>
    APIQuery::Callback<std::shared_ptr<T>> Record() const {
        return [log = log](std::shared_ptr<T> data, HTTPStatus status) {
            log->push_back(StatusName(status) + (data ? " data" : " null"));
        };
    }
};

// A client bound to a loopback server holding the session; toasts land in the same log as the callbacks.
class EndpointFixture : public testing_support::EngineFixture {
protected:
    // Runs before each test body. gtest builds a new fixture object per test, so the server's list
    // of calls and the log start empty each time.
    void SetUp() override {
        EngineFixture::SetUp();
        // The mall address is the same server under "mall/", so one list of calls holds the
        // requests to both addresses and a path shows which of the two a wrapper used.
        APIHelper::Init(server.Address(), server.Address() + "mall/", kReplyKey, kDevice);
        // Set for the rows without a token too. Their signature is checked without it, so they
        // fail if a wrapper signs the token where the endpoint expects none.
        APIHelper::SetAccessToken(kToken);
        // An error toast becomes one log entry with code and text, such as "error 5 方案不存在". The
        // lower-case "error" sets it apart from the "Error" status of a callback.
        EventHelper::OnErrorEvent.Subscribe(
            [this](int code, const std::string& e) { log.push_back("error " + std::to_string(code) + " " + e); });
        // Logs only the text of an info toast; the flag that comes with it is not checked.
        EventHelper::OnInfoTipsEvent.Subscribe(
            [this](const std::string& info, bool) { log.push_back("info " + info); });
    }

    // Runs the engine until the condition holds or the limit is reached, and passes on the result.
    // Callers assert it, because the checks that follow mean little if the answer never came.
    bool RunUntil(const std::function<bool()>& done) {
        return Engine::RunUntil(
            [&] {
                // The server answers on its own time, so each check waits a little first. Without
                // the pause the loop would spin through its checks at full speed while the reply
                // is still under way.
                std::this_thread::sleep_for(2ms);
                return done();
            },
            3000);
    }

    // Built with the fixture object, so its address is already known when SetUp hands it to the
    // client.
    ApiServer server{kReplyKey};
    // Read by the tests without a lock. Whatever appends to it must therefore run on the test's
    // thread, while frames are being run.
    std::vector<std::string> log;
    // Points at the log above, so toasts and callbacks appear in one list in the order in which
    // they happened.
    Sink sink{&log};
};

// --- every form endpoint against the server

enum class Style { Post, Custom, Report };

// One row of the endpoint tables, filled by position, so the order of these fields matters. Both
// parameterised tests below run each row.
struct EndpointCase {
    // Also becomes the last part of the test's name. gtest requires it to be unique within its
    // instantiation and free of spaces and hyphens.
    const char* name;
    // Calls the wrapper with fixed arguments. The template argument given to the sink fixes the
    // model, so a wrapper that answers with another type does not compile.
    std::function<void(const Sink&)> call;
    const char* path;  // under the main address; the mall address is "mall/"
    // The fields as key=value, sorted by key and joined with "&", with the values unescaped. Bytes
    // sent as a file are missing from it, whereas an absent optional file shows up as a key with
    // no value, such as "plan=".
    const char* data;  // the signed data string
    // Whether the endpoint's signature includes the session token. It decides both what the server
    // is told to demand and how the test recomputes the sign.
    bool token;
    // Compared as an ordered list, so a row gives the parts in the order the server reports them,
    // not in the order of the arguments: CreatePlan takes the plan first but lists the picture
    // first.
    std::vector<ReceivedField> files;
    const char* reply;  // the reply data: kObject or kList
    // How the outcome shows. Post raises a toast event and then calls back, Custom gives the tips
    // to the callback without a toast, and Report has no callback and shows neither success nor
    // failure.
    Style style;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndpointCase. Without it a failing test would print the raw bytes of the row.
void PrintTo(const EndpointCase& c, std::ostream* os) { *os << c.name; }

// Adds the row to the ordinary fixture through WithParamInterface, so plain TEST_F tests can go on
// using EndpointFixture without a parameter.
class EndpointTableTest : public EndpointFixture, public ::testing::WithParamInterface<EndpointCase> {};

// Makes one successful call, waits for its answer, then checks three things: the log of toasts and
// callbacks, the request as the server received it, and that the token itself did not travel with
// it.
TEST_P(EndpointTableTest, SendsItsPathSignedFieldsTokenAndFilePartsAndAnswersWithItsModel) {
    const EndpointCase& c = GetParam();
    server.SetToken(c.token ? kToken : "");
    // Code 0 marks success. The text "好" is the server's tips, which a Post row must show as a
    // toast and a Custom row must pass to its callback.
    server.Handle(c.path, ApiServer::Envelope(0, "好", c.reply));
    c.call(sink);
    // For Post the toast has to come before the callback, because the log is compared in order.
    const std::vector<std::string> expected = c.style == Style::Custom ? std::vector<std::string>{"OK data 好"}
                                              : c.style == Style::Post
                                                  ? std::vector<std::string>{"info 好", "OK data"}
                                                  : std::vector<std::string>{};  // reports show no tips
    // A report expects an empty log, so the first half holds at once for it. The second half is
    // what makes the test wait until the request has reached the server.
    ASSERT_TRUE(RunUntil([&] { return log.size() >= expected.size() && !server.Calls().empty(); }));
    // A few more frames give a second callback or an unwanted toast the chance to reach the log
    // before it is compared exactly.
    Frames(3);
    EXPECT_EQ(log, expected);

    // A copy of the list, so the request examined below cannot change while it is being checked.
    const auto calls = server.Calls();
    // Stops the test here on any other count, since the next line reads the first element.
    ASSERT_EQ(calls.size(), 1u);
    const ReceivedRequest& r = calls[0].request;
    // Empty when the server accepted the request. Otherwise it holds the server's reason, which
    // tells more than the comparisons below.
    EXPECT_EQ(calls[0].refusal, "") << "the server's own checks, signed with the token: " << c.token;
    EXPECT_EQ(r.path, std::string("/") + c.path);
    // Rebuilt from the fields that arrived, so it covers names, values and formatting at once. A
    // swapped pair of arguments with different values shows up here.
    EXPECT_EQ(ApiServer::SignedData(r), c.data);
    // Recomputed from the received request and the row's token. A wrapper that signs with the
    // token when it should not, or the reverse, gives another value.
    EXPECT_EQ(r.Header("sign"), ApiServer::ExpectedSign(r, c.token ? kToken : ""));
    std::vector<ReceivedField> files;
    // Only file parts carry a file name; the text fields are already covered by the signed text.
    // copy_if keeps the order, which the comparison relies on.
    std::copy_if(r.fields.begin(), r.fields.end(), std::back_inserter(files),
                 [](const ReceivedField& f) { return !f.fileName.empty(); });
    EXPECT_EQ(files, c.files);
    // The token may take part in computing the sign but must not be readable in the request. The
    // check applies to each row, with or without a token.
    for (const auto& [header, value] : r.headers) EXPECT_EQ(value.find(kToken), std::string::npos) << header;
    for (const ReceivedField& field : r.fields) EXPECT_EQ(field.value.find(kToken), std::string::npos) << field.name;
}

// The fault drill: every fault of a reply ends the call once, in time, with the failure's tips and
// status, and nothing else.
TEST_P(EndpointTableTest, EveryFaultOfTheReplyEndsTheCallOnceInTimeWithItsTipsAndStatus) {
    const EndpointCase& c = GetParam();
    // Has to be set before the calls. A row goes through the whole list of faults in one test, so
    // a fault that is ended only by the limit should cost 300 ms, not the client's normal wait.
    APIRequest::TimeLimit = 300ms;
    server.SetToken(c.token ? kToken : "");
    // Subscribed only in this test, since the session can expire only here. The entry keeps the
    // code and drops the text, which is checked through the toast or the callback.
    EventHelper::OnUnAuthEvent.Subscribe(
        [this](int code, const std::string&) { log.push_back("unauth " + std::to_string(code)); });
    // The client's own two texts, for a reply that did not arrive and for one that could not be
    // read. The text for an expired session comes from the server instead.
    const std::string network = "连接网络失败，请确保您的设备已连接网络！", unreadable = "数据解析失败！";
    for (const testing_support::Fault fault : testing_support::kFaults) {
        // Names the fault in each failure message; without it a failure inside the loop would not
        // tell which round it belongs to.
        SCOPED_TRACE(testing_support::FaultName(fault));
        // The log starts afresh for each fault, but the server's list of calls keeps growing. The
        // count taken next is what separates this round's request from the earlier ones.
        log.clear();
        const size_t calls = server.Calls().size();
        server.Handle(c.path, server.Faulty(fault, c.reply));
        // Sorts the faults into three groups: an expired session, a reply that arrives but cannot
        // be read, and everything else, which the client reports as a network failure.
        const bool expired = fault == testing_support::Fault::SessionExpired;
        const bool garbled =
            fault == testing_support::Fault::Truncated || fault == testing_support::Fault::EncipheredGarbage;
        // Example for a Post row: with Truncated the log must read "error 10001 数据解析失败！" and then
        // "Error null".
        const std::string code = expired ? "-1" : garbled ? "10001" : "10000";
        const std::string tips = expired ? ApiServer::kExpiredTips : garbled ? unreadable : network;
        const std::string status = expired ? "UnAuth null" : "Error null";
        // Written as if the session had expired in each case. The order again counts: a Post row
        // logs the toast, then the sign-out event, then the callback.
        const std::vector<std::string> expected =
            c.style == Style::Custom ? std::vector<std::string>{"unauth -1", status + " " + tips}
            : c.style == Style::Post ? std::vector<std::string>{"error " + code + " " + tips, "unauth -1", status}
                                     : std::vector<std::string>{"unauth -1"};
        std::vector<std::string> want;
        // Drops the sign-out entry unless the session really expired. For a report with any other
        // fault that leaves an empty list, meaning that nothing at all may be shown.
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(want),
                     [&](const std::string& e) { return expired || e != "unauth -1"; });

        // Measured with the steady clock, which a change of the system time does not move.
        const auto start = std::chrono::steady_clock::now();
        c.call(sink);
        // The wanted log can be empty for a report, so the wait also requires a new request at the
        // server.
        ASSERT_TRUE(RunUntil([&] { return log.size() >= want.size() && server.Calls().size() > calls; }))
            << "no answer: " << ::testing::PrintToString(log) << " calls " << server.Calls().size() - calls;
        // 300 ms for the limit and 1500 ms of slack, so a call must end in under 1.8 s. The slack
        // allows for slow machines.
        EXPECT_LT(std::chrono::steady_clock::now() - start, APIRequest::TimeLimit + 1500ms) << "beyond the time limit";
        // Catches a second answer to the same call, and does so before the next round clears the
        // log.
        Frames(3);
        EXPECT_EQ(log, want);
    }
}

using Models::Empty;
using Plan = Configs::PlanConfig;
// The SMS wrappers take plain integers, so the enums are converted here. The rows fix the numbers
// sent: type=6 for this one, channel=0 and type=0 for the two below.
constexpr int kDeleteAccount = static_cast<int>(SMSType::DeleteAccount);
constexpr int kServerChannel = static_cast<int>(SMSChannel::Server);
constexpr int kRegister = static_cast<int>(SMSType::Register);

// Rows for configuration, car and enterprise content. The lambda at the end names each test after
// its row, giving for example Configuration/EndpointTableTest with the suffix /GetProtocols.
INSTANTIATE_TEST_SUITE_P(
    Configuration, EndpointTableTest,
    ::testing::Values(
        EndpointCase{"GetProtocols",
                     [](const Sink& s) { APIHelper::GetProtocols("zh", s.Of<Models::AppProtocols>()); },
                     "Api/Config/GetProtocols",
                     "lang=zh",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "GetConfig",
            [](const Sink& s) {
                // The arguments are all different, so each can be traced to its key: "35" must
                // arrive as duration and "12" as osversion. Swapping two of them changes the
                // signed text.
                APIHelper::GetConfig("t0", "Linux", "1.2.0", "dev-1", "PC", "Vantor", "35", "zh", "reg-1", "12", 1,
                                     s.Of<Models::Config>());
            },
            "Api/Config/GetConfig",
            "channel=Vantor&deviceid=dev-1&duration=35&lang=zh&mobregid=reg-1&model=PC&osversion=12&platform=Linux&sandbox=1&"
            "timestamp=t0&version=1.2.0",
            false,
            {},
            kObject,
            Style::Post},
        EndpointCase{"ChangeLang",
                     [](const Sink& s) { APIHelper::ChangeLang("en", s.Of<Empty>()); },
                     "Api/Config/ChangeLang",
                     "lang=en",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetCars",
                     [](const Sink& s) { APIHelper::GetCars("ent-a", s.Of<std::vector<Models::CarBrand>>()); },
                     "Api/Cars/GetCars",
                     "entcode=ent-a",
                     false,
                     {},
                     kList,
                     Style::Post},
        EndpointCase{"GetVotingRanking",
                     [](const Sink& s) { APIHelper::GetVotingRanking(s.Of<Models::VotingRanking>()); },
                     "Api/Cars/GetVotingRanking",
                     "",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetGarageOverview",
                     [](const Sink& s) { APIHelper::GetGarageOverview(s.Of<Models::GarageOverview>()); },
                     "Api/Cars/GetGarageOverview",
                     "",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetADSchemes",
                     [](const Sink& s) { APIHelper::GetADSchemes(s.Of<std::vector<Models::ADScheme>>()); },
                     "Api/AD/GetADSchemes",
                     "",
                     false,
                     {},
                     kList,
                     Style::Post},
        EndpointCase{"GetGenericContent",
                     [](const Sink& s) { APIHelper::GetGenericContent("", s.Of<Models::GenericContent>()); },
                     "Api/GenericResource/GetGenericContent",
                     "entcode=",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetCarTypeContent",
                     [](const Sink& s) { APIHelper::GetCarTypeContent(12, s.Of<Models::CarTypeContent>()); },
                     "Api/CarTypeResource/GetContent",
                     "id=12",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetProductContent",
                     [](const Sink& s) { APIHelper::GetProductContent(12, s.Of<std::vector<Models::ProductBrand>>()); },
                     "Api/ProductResource/GetContent",
                     "cartypeid=12",
                     true,
                     {},
                     kList,
                     Style::Post},
        EndpointCase{"VoteCarStyle",
                     [](const Sink& s) { APIHelper::VoteCarStyle(31, s.Custom<Empty>()); },
                     "Api/CarStyle/Vote",
                     "id=31",
                     true,
                     {},
                     kObject,
                     Style::Custom},
        EndpointCase{"FollowCarStyle",
                     [](const Sink& s) { APIHelper::FollowCarStyle(31, s.Of<Empty>()); },
                     "Api/CarStyle/Follow",
                     "id=31",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"UnFollowCarStyle",
                     [](const Sink& s) { APIHelper::UnFollowCarStyle(31, s.Of<Empty>()); },
                     "Api/CarStyle/UnFollow",
                     "id=31",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"FocusProduct",
                     [](const Sink& s) { APIHelper::FocusProduct(2, 88, s.Of<Empty>()); },
                     "Api/CarStyle/FocusProduct",
                     "productid=88&type=2",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetFocusAmount",
                     [](const Sink& s) { APIHelper::GetFocusAmount(1, 31, s.Of<Models::FocusAmount>()); },
                     "Api/CarStyle/GetFocusAmount",
                     "productid=31&type=1",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "GetHomepagePosts",
            [](const Sink& s) { APIHelper::GetHomepagePosts(s.Of<std::vector<Models::CommunityPostHomepage>>()); },
            "Api/Communitypost/GetHomepagePosts",
            "",
            false,
            {},
            kList,
            Style::Post},
        EndpointCase{
            "EnterpriseGetResFilters",
            [](const Sink& s) { EnterpriseAPIHelper::GetResFilters(s.Of<std::vector<Models::ResourceFilter>>()); },
            "Api/Enterprise/GetResFilters",
            "",
            true,
            {},
            kList,
            Style::Post},
        EndpointCase{"EnterpriseGetCarTypeContent",
                     [](const Sink& s) { EnterpriseAPIHelper::GetCarTypeContent(12, s.Of<Models::CarTypeContent>()); },
                     "Api/CarTypeResource/GetResource",
                     "id=12",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"EnterpriseGetProductContent",
                     [](const Sink& s) {
                         // Takes the same arguments and signs the same text as the APIHelper
                         // method of that name, but goes to GetProducts, not GetContent, and
                         // without the token.
                         EnterpriseAPIHelper::GetProductContent(12, s.Of<std::vector<Models::ProductBrand>>());
                     },
                     "Api/ProductResource/GetProducts",
                     "cartypeid=12",
                     false,
                     {},
                     kList,
                     Style::Post}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows for sign-in, SMS and profile calls. Those made before a session exists sign no token; of
// the calls that change account data, ModifyPhone signs it and ModifyPassword does not.
INSTANTIATE_TEST_SUITE_P(
    Accounts, EndpointTableTest,
    ::testing::Values(
        EndpointCase{"Register",
                     [](const Sink& s) { APIHelper::Register("138", "pw", "1234", s.Of<Models::AuthResult>()); },
                     "Api/user/Register",
                     "password=pw&phone=138&sms=1234",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "AuthorizedRegisterFromTheBindPhonePage",
            [](const Sink& s) {
                // No avatar is given, so its key is signed with an empty value and no file part is
                // sent. The empty nickname and password are signed in the same way, not left out.
                APIHelper::AuthorizedRegister(2, "open-1", "union-1", "", std::nullopt, 1, "at-1", "138", "", "1234", 1,
                                              s.Of<Models::AuthResult>());
            },
            "Api/user/AuthorizedRegister",
            "accesstoken=at-1&avatar=&gender=1&nickname=&openid=open-1&password=&phone=138&plattype=2&sms=1234&type=1&"
            "unionid=union-1",
            false,
            {},
            kObject,
            Style::Post},
        EndpointCase{
            "AuthorizedRegisterWithAnAvatar",
            [](const Sink& s) {
                // With a picture the avatar key disappears from the signed text and turns up as a
                // file part. The nickname is signed as plain characters, without any encoding.
                APIHelper::AuthorizedRegister(2, "open-1", "union-1", "车主", kPng, 0, "at-1", "138", "pw", "1234", 1,
                                              s.Of<Models::AuthResult>());
            },
            "Api/user/AuthorizedRegister",
            "accesstoken=at-1&gender=0&nickname=车主&openid=open-1&password=pw&phone=138&plattype=2&sms=1234&type=1&"
            "unionid=union-1",
            false,
            {PngPart("avatar")},
            kObject,
            Style::Post},
        EndpointCase{"Login",
                     [](const Sink& s) { APIHelper::Login("138", "pw", "", s.Of<Models::AuthResult>()); },
                     "Api/user/Login",
                     "password=pw&phone=138&sms=",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"AuthorizedLogin",
                     [](const Sink& s) { APIHelper::AuthorizedLogin(2, "open-1", "at-1", s.Of<Models::AuthResult>()); },
                     "Api/user/AuthorizedLogin",
                     "accesstoken=at-1&openid=open-1&plattype=2",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "EnterpriseSubAccountLogin",
            [](const Sink& s) { EnterpriseAPIHelper::SubAccountLogin("ent#a1", "pw", s.Of<Models::AuthResult>()); },
            "Api/Enterprise/Login",
            "account=ent#a1&password=pw",
            false,
            {},
            kObject,
            Style::Post},
        EndpointCase{"Logout",
                     [](const Sink& s) { APIHelper::Logout(s.Of<Empty>()); },
                     "Api/user/Logout",
                     "",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"DeleteAccount",
                     [](const Sink& s) { APIHelper::DeleteAccount("138", "1234", s.Of<Empty>()); },
                     "Api/user/DeleteAccount",
                     "phone=138&sms=1234",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "ApplySMSFromTheAccountDeletionScreen",
            [](const Sink& s) { APIHelper::ApplySMS("-", "138", kDeleteAccount, kServerChannel, s.Of<Empty>()); },
            "Api/user/ApplySMS",
            "channel=0&phone=138&type=6&zone=-",
            false,
            {},
            kObject,
            Style::Post},
        EndpointCase{"UpdateSMS",
                     [](const Sink& s) { APIHelper::UpdateSMS("138", kRegister, 3, "超时", s.Of<Empty>()); },
                     "Api/user/UpdateSMS",
                     "action=3&error=超时&phone=138&type=0",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetUserDetails",
                     [](const Sink& s) { APIHelper::GetUserDetails(s.Of<Models::User>()); },
                     "Api/user/GetUserDetails",
                     "",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetUserProfile",
                     [](const Sink& s) { APIHelper::GetUserProfile(s.Of<Models::UserProfile>()); },
                     "Api/user/GetUserProfile",
                     "",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"ModifyUserDetails",
                     [](const Sink& s) { APIHelper::ModifyUserDetails("小王", "sig", -1, s.Of<Empty>()); },
                     "Api/user/ModifyUserDetails",
                     "gender=-1&nickname=小王&signature=sig",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"ModifyPhone",
                     [](const Sink& s) { APIHelper::ModifyPhone("139", "1234", s.Of<Empty>()); },
                     "Api/user/ModifyPhone",
                     "newphone=139&sms=1234",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"ModifyPasswordSignsNoToken",
                     [](const Sink& s) { APIHelper::ModifyPassword("138", "pw2", "1234", s.Of<Empty>()); },
                     "Api/user/ModifyPassword",
                     "newpassword=pw2&phone=138&sms=1234",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"ModifyAvatar",
                     [](const Sink& s) { APIHelper::ModifyAvatar(kPng, s.Of<Models::PictureItem>()); },
                     "Api/user/ModifyAvatar",
                     "",
                     true,
                     {PngPart("newavatar")},
                     kObject,
                     Style::Post}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows for plans and their pictures. Plan bytes travel as a file part named "plan", so they are
// covered by the file comparison and not by the signed text.
INSTANTIATE_TEST_SUITE_P(
    Plans, EndpointTableTest,
    ::testing::Values(
        EndpointCase{"GetPlans",
                     [](const Sink& s) { APIHelper::GetPlans(s.Of<std::vector<Models::PlanItem>>()); },
                     "Api/Plans/GetPlans",
                     "",
                     true,
                     {},
                     kList,
                     Style::Post},
        EndpointCase{"GetPublicPlanItems",
                     [](const Sink& s) {
                         // The version 2.0f is sent as "2", without decimals, and the series id -1
                         // is sent as it is, not treated as missing.
                         APIHelper::GetPublicPlanItems(30, 1, -1, "", 1, 50, 2.0f, "", s.Of<Models::PublicPlan>());
                     },
                     "Api/Plans/GetPublicPlanItems",
                     "carid=30&curpage=1&entalias=&pagesize=50&stylecategoryids=&styleseriesid=-1&type=1&version=2",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "GetPublicPlanCases",
            [](const Sink& s) {
                // The filters filled in: 4 must arrive as styleseriesid, "2_3" as stylecategoryids
                // and "ent-a" as entalias. This endpoint signs no token, while the one for plan
                // items does.
                APIHelper::GetPublicPlanCases(30, 1, 4, "2_3", 1, 50, 2.0f, "ent-a", s.Of<Models::PublicPlan>());
            },
            "Api/Plans/GetPublicPlanCases",
            "carid=30&curpage=1&entalias=ent-a&pagesize=50&stylecategoryids=2_3&styleseriesid=4&type=1&version=2",
            false,
            {},
            kObject,
            Style::Post},
        EndpointCase{"GetPublicPlanDetail",
                     [](const Sink& s) { APIHelper::GetPublicPlanDetail("g-1", s.Of<Models::PublicPlanDetail>()); },
                     "Api/Plans/GetPublicPlanDetail",
                     "guid=g-1",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetPublicPlanCaseDetail",
                     [](const Sink& s) { APIHelper::GetPublicPlanCaseDetail("g-1", s.Of<Models::PublicPlanDetail>()); },
                     "Api/Plans/GetPublicPlanCaseDetail",
                     "guid=g-1",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetPlan",
                     [](const Sink& s) { APIHelper::GetPlan<Plan>(7, "", s.Record<Plan>()); },
                     "Api/Plans/GetPlan",
                     "id=7&timestamp=",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetPrivatePlan",
                     [](const Sink& s) { APIHelper::GetPrivatePlan<Plan>("g-1", "20261227", s.Record<Plan>()); },
                     "Api/Plans/GetPrivatePlan",
                     "guid=g-1&timestamp=20261227",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetPublicPlan",
                     [](const Sink& s) { APIHelper::GetPublicPlan<Plan>("g-1", "", s.Record<Plan>()); },
                     "Api/Plans/GetPublicPlan",
                     "guid=g-1&timestamp=",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"GetPublicPlanCase",
                     [](const Sink& s) { APIHelper::GetPublicPlanCase<Plan>("g-1", "", s.Record<Plan>()); },
                     "Api/Plans/GetPublicPlanCase",
                     "guid=g-1&timestamp=",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"AddPlan",
                     [](const Sink& s) {
                         // The type 2 comes before the car id 30 in the call, while the signed
                         // text is sorted by key. The plan bytes have no key there, as they go out
                         // as a file.
                         APIHelper::AddPlan("g-1", 2, 30, "新方案", "20261227", 2.0f, kPlan, s.Of<Models::RecordId>());
                     },
                     "Api/Plans/AddPlan",
                     "carid=30&guid=g-1&name=新方案&timestamp=20261227&type=2&version=2",
                     true,
                     {kPlanPart},
                     kObject,
                     Style::Post},
        EndpointCase{
            "CreatePlanPairsEachValueWithItsKey",
            [](const Sink& s) {
                // The version sits between the series id 4 and the category id 5, so the numbers
                // are easy to mix up. The wrapper also has to add the plan to the caller's form
                // without losing the picture already in it.
                APIHelper::CreatePlan("g-1", 2, 30, "新方案", "20261227", kPlan, PictureForm(), 4, 2.0f, 5, "1_2", 1,
                                      s.Custom<Models::PlanItem>());
            },
            "Api/Plans/CreatePlan",
            "accesslevel=1&carid=30&guid=g-1&name=新方案&stylecategoryid=5&styleseriesid=4&styletagids=1_2&timestamp=20261227&"
            "type=2&version=2",
            true,
            {kPicturePart, kPlanPart},
            kObject,
            Style::Custom},
        EndpointCase{
            "CopyPlanSaveAs",
            [](const Sink& s) { APIHelper::CopyPlan(7, "另存", "20261227", 2.0f, kPlan, s.Of<Models::PlanItem>()); },
            "Api/Plans/CopyPlan",
            "id=7&name=另存&timestamp=20261227&version=2",
            true,
            {kPlanPart},
            kObject,
            Style::Post},
        EndpointCase{"CopyPlanFromThePersonalPlansScreen",
                     [](const Sink& s) {
                         // Without plan bytes the key is signed as "plan=" and no part is sent,
                         // unlike the row above. The version 0.0f is still sent, as "0".
                         APIHelper::CopyPlan(7, "新方案 (Clone)", "", 0.0f, std::nullopt, s.Of<Models::PlanItem>());
                     },
                     "Api/Plans/CopyPlan",
                     "id=7&name=新方案 (Clone)&plan=&timestamp=&version=0",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"ModifyPlanItem",
                     [](const Sink& s) { APIHelper::ModifyPlanItem(7, "新方案", 4, 5, "1_2", 1, s.Of<Empty>()); },
                     "Api/Plans/ModifyPlanItem",
                     "accesslevel=1&id=7&name=新方案&stylecategoryid=5&styleseriesid=4&styletagids=1_2",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"SubmitPlan",
                     [](const Sink& s) { APIHelper::SubmitPlan(7, "20261227", 2.0f, kPlan, s.Custom<Empty>()); },
                     "Api/Plans/SubmitPlan",
                     "id=7&timestamp=20261227&version=2",
                     true,
                     {kPlanPart},
                     kObject,
                     Style::Custom},
        EndpointCase{"DeletePlan",
                     [](const Sink& s) { APIHelper::DeletePlan(7, s.Of<Empty>()); },
                     "Api/Plans/DeletePlan",
                     "id=7",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"UploadPlanPicture",
                     [](const Sink& s) {
                         // The name argument and the file name are separate: the signed text
                         // carries 20261227101010, while the file part keeps the caller's
                         // cover.jpg.
                         APIHelper::UploadPlanPicture(7, "20261227101010", PictureForm(), s.Of<Models::PictureItem>());
                     },
                     "Api/Plans/UploadPlanPicture",
                     "id=7&name=20261227101010",
                     true,
                     {kPicturePart},
                     kObject,
                     Style::Post},
        EndpointCase{"DeletePlanPicture",
                     [](const Sink& s) { APIHelper::DeletePlanPicture(7, s.Of<Empty>()); },
                     "Api/Plans/DeletePlanPicture",
                     "id=7",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{
            "ApplyPlanCover",
            [](const Sink& s) { APIHelper::ApplyPlanCover(7, PictureForm(), s.Custom<Models::PictureItem>()); },
            "Api/Plans/ApplyPlanCover",
            "planid=7",
            true,
            {kPicturePart},
            kObject,
            Style::Custom},
        EndpointCase{"LikePlan",
                     [](const Sink& s) { APIHelper::LikePlan(9, 31, s.Of<Empty>()); },
                     "Api/Plans/Like",
                     "carstyleid=31&id=9",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"CancelLikePlan",
                     [](const Sink& s) { APIHelper::CancelLikePlan(9, s.Of<Empty>()); },
                     "Api/Plans/CancelLike",
                     "id=9",
                     true,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"UploadTempFile",
                     [](const Sink& s) { APIHelper::UploadTempFile(PictureForm(), s.Of<Models::WebFile>()); },
                     "Api/Plans/UploadTempFile",
                     "",
                     true,
                     {kPicturePart},
                     kObject,
                     Style::Post}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows for feedback, reports, the shop application and posts. The two reports take no callback, so
// their lambdas leave the sink unnamed.
INSTANTIATE_TEST_SUITE_P(
    FeedbackAndPosts, EndpointTableTest,
    ::testing::Values(
        EndpointCase{"FeedbackWithoutANameSendsTheDeviceId",
                     [](const Sink& s) {
                         // An empty name is replaced by the device id, and the value sent starts
                         // with two ampersands: "&&dev-1". They are signed unescaped, which is why
                         // "name=&&dev-1" looks like extra separators.
                         APIHelper::Feedback("dev-1", "建议", "很好", kPng, std::nullopt, std::nullopt, "", "138",
                                             s.Of<Empty>());
                     },
                     "Api/FeedBack/Feedback",
                     "contact=138&detail=很好&deviceid=dev-1&name=&&dev-1&picture2=&picture3=&title=建议",
                     false,
                     {PngPart("picture")},
                     kObject,
                     Style::Post},
        EndpointCase{"FeedbackWithAName",
                     [](const Sink& s) {
                         // With a name given, that name follows the two ampersands, not the device
                         // id. The three missing pictures and the empty contact are each signed
                         // with an empty value.
                         APIHelper::Feedback("dev-1", "建议", "很好", std::nullopt, std::nullopt, std::nullopt, "小王",
                                             "", s.Of<Empty>());
                     },
                     "Api/FeedBack/Feedback",
                     "contact=&detail=很好&deviceid=dev-1&name=&&小王&picture=&picture2=&picture3=&title=建议",
                     false,
                     {},
                     kObject,
                     Style::Post},
        EndpointCase{"Contact",
                     [](const Sink& s) {
                         // Shows that the type of a part depends on its bytes: kPng is sent as
                         // picture.png, the single byte 2 as picture2.dat. The third picture is
                         // absent and signed as "picture3=".
                         APIHelper::Contact("建议", "很好", kPng, Bytes{2}, std::nullopt, "138", s.Of<Empty>());
                     },
                     "Api/FeedBack/Contact",
                     "contact=138&detail=很好&picture3=&title=建议",
                     true,
                     {PngPart("picture"), DataPart("picture2", {2})},
                     kObject,
                     Style::Post},
        EndpointCase{"BehaviorFeedback",
                     [](const Sink&) { APIHelper::BehaviorFeedback("dev-1", "HomeView", "Model S", "详情", 12); },
                     "Api/FeedBack/BehaviorFeedback",
                     "cartype=Model S&deviceid=dev-1&duration=12&func=HomeView&product=详情",
                     false,
                     {},
                     kObject,
                     Style::Report},
        EndpointCase{
            "LogFeedback",
            [](const Sink&) {
                // The caller has already escaped these texts. The wrapper must pass "%20" on
                // unchanged, neither decoding it nor turning it into "%2520".
                APIHelper::LogFeedback("Null%20ref", "at%20Main", "Linux", "1.2.0", "HomeView", 7, "Model S");
            },
            "Api/FeedBack/LogFeedback",
            "cartype=Model S&condition=Null%20ref&planid=7&platform=Linux&stacktrace=at%20Main&uiview=HomeView&version=1.2.0",
            false,
            {},
            kObject,
            Style::Report},
        EndpointCase{
            "ApplyStoreSettlePairsEachValueWithItsKey",
            [](const Sink& s) {
                // Longitude comes first, then latitude, and the floats must be sent as 113.93 and
                // 22.54 without the extra digits of a wider type. The seven files have different
                // contents, so each can be matched to its key; the last one is the business
                // license.
                APIHelper::ApplyStoreSettle("中国", "广东", "深圳", "南山", "科技园1号", "车改店", 2, "改装", 113.93f,
                                            22.54f, "9-18", "王", "138", kPng, Bytes{1}, Bytes{2}, Bytes{3}, Bytes{4},
                                            Bytes{5}, Bytes{6}, s.Of<Empty>());
            },
            "Api/FeedBack/ApplyStoreSettle",
            "address=科技园1号&businesshours=9-18&city=深圳&contact=王&country=中国&district=南山&lat=22.54&lng=113.93&"
            "mainbusiness=改装&name=车改店&phone=138&province=广东&type=2",
            true,
            {DataPart("businesslicense", {6}), PngPart("picture"), DataPart("picture1", {1}), DataPart("picture2", {2}),
             DataPart("picture3", {3}), DataPart("picture4", {4}), DataPart("picture5", {5})},
            kObject,
            Style::Post},
        EndpointCase{"CreatePostOnTheMallAddress",
                     [](const Sink& s) {
                         APIRequest::Form form;
                         // The key has a capital letter here, unlike in PictureForm, and must
                         // arrive just so. The file name is not ASCII and has to survive the
                         // multipart header.
                         form.files.push_back({"Picture", "新方案.jpg", "image/jpeg", {1, 2, 3}});
                         // 1 << 33 is 8589934592, which does not fit into 32 bits; an id cut to 32
                         // bits would arrive as 0. The shift needs the int64_t operand, since
                         // shifting a 32-bit int that far is undefined.
                         APIHelper::CreatePost("新方案", int64_t{1} << 33, form,
                                               s.Custom<Models::CommunityPostShare>());
                     },
                     "mall/api/communityposts",
                     "name=新方案&planid=8589934592",
                     true,
                     {{"Picture", "\x01\x02\x03", "新方案.jpg", "image/jpeg"}},
                     kObject,
                     Style::Custom}),
    [](const auto& info) { return std::string(info.param.name); });

// Reports are dropped while there is no network: no request, no toast, and no sending later.
TEST_F(EndpointFixture, ReportsSendNothingAndShowNothingWhileOffline) {
    // Both paths have a good reply ready, so a report that was sent after all would be recorded as
    // an ordinary call.
    server.Handle("Api/FeedBack/LogFeedback", ApiServer::Envelope(0, "好"));
    server.Handle("Api/FeedBack/BehaviorFeedback", ApiServer::Envelope(0, "好"));
    Application::SetInternetReachable(false);
    APIHelper::LogFeedback("error", "trace", "Linux", "1.2.0", "HomeView", 7, "Model S");
    APIHelper::BehaviorFeedback("dev-1", "HomeView", "Model S", "详情", 12);
    // Set back before the frames run. A report that had only been queued would go out now and show
    // in the list of calls.
    Application::SetInternetReachable(true);
    Frames(10);
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(server.Calls().size(), 0u);
}

// A reply with a code other than 0 must end in Error with null data, in both callback styles. Only
// the first style also raises a toast.
TEST_F(EndpointFixture, AFailedReplyReachesTheCallerWithoutData) {
    server.SetToken(kToken);
    // This failure carries plan data on purpose of the check: the callback must still get null, so
    // the code decides and not the presence of data.
    server.Handle("Api/Plans/GetPrivatePlan", ApiServer::Envelope(5, "方案不存在", R"({"Timestamp":"1"})"));
    server.Handle("Api/CarStyle/Vote", ApiServer::Envelope(3, "今天已投票！"));
    APIHelper::GetPrivatePlan<Configs::PlanConfig>("g-1", "", sink.Record<Configs::PlanConfig>());
    APIHelper::VoteCarStyle(31, sink.Custom<Models::Empty>());
    // Three entries for two calls: the plan call gives a toast and a callback, the vote gives one
    // callback that includes its tips.
    ASSERT_TRUE(RunUntil([&] { return log.size() >= 3; }));
    Frames(3);
    // The two calls are under way together and may be answered in either order. Sorting makes the
    // comparison stable: "E" sorts before "e", and the shorter "Error null" before the longer
    // entry that starts with it.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Error null", "Error null 今天已投票！", "error 5 方案不存在"}));
}

// --- the mini-program code picture

class WxcodeTest : public EndpointFixture {
protected:
    // Starts the download and waits for its callback. A failed assertion here leaves only this
    // method, so the test goes on and then fails on the empty log.
    void Fetch() {
        // GetWxcode returns a coroutine that has to be started, whereas the wrappers in the tables
        // are simply called.
        CoroutineHelper::StartCoroutine(
            APIHelper::GetWxcode("pages/post", "id=5", 256, [this](std::shared_ptr<Texture2D> picture) {
                // The size stands for the whole picture in the log, such as "3x2". A null pointer
                // becomes "none", so a failure also leaves an entry and ends the wait.
                log.push_back(picture ? std::to_string(picture->Width()) + "x" + std::to_string(picture->Height())
                                      : "none");
            }));
        ASSERT_TRUE(RunUntil([&] { return !log.empty(); }));
    }
};

TEST_F(WxcodeTest, FetchesTheSignedPictureFromTheMallAddress) {
    server.SetToken(kToken);
    // A real PNG, because the client has to decode it. Width and height differ, so exchanging them
    // would show.
    const std::vector<uint8_t> png = Texture2D(3, 2).EncodeToPNG();
    // The body is the bare image, not an envelope as for the other endpoints.
    server.Handle("mall/api/communityposts/getwxcode", Reply{.body = Text(png), .contentType = "image/png"});
    Fetch();
    // The size is that of the picture received. The 256 asked for appears only in the request.
    EXPECT_EQ(log, std::vector<std::string>{"3x2"});
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].refusal, "");
    // The query value itself contains "=", and it is signed unescaped: "query=id=5".
    EXPECT_EQ(ApiServer::SignedData(calls[0].request), "page=pages/post&query=id=5&width=256");
}

TEST_F(WxcodeTest, AFailedDownloadStillCallsBackWithoutAPicture) {
    // A failure comes as an envelope where an image is expected, so there is nothing to decode.
    // The callback must still run, or a caller would wait for good.
    server.Handle("mall/api/communityposts/getwxcode", ApiServer::Envelope(1, "失败"));
    Fetch();
    EXPECT_EQ(log, std::vector<std::string>{"none"});
}

// --- the region at the IP-geolocation service

constexpr const char* kMapKey = "map-key-31";

// One reply of the location service and the answer the client must make of it, filled by position.
struct LocationCase {
    const char* name;
    const char* key;
    // The HTTP status of the response. It is separate from the "status" number inside the JSON
    // body, and either one can make the lookup fail.
    int status;
    const char* body;
    // Province, city and status joined with "|". A failure reads "||Error", with both texts empty.
    const char* answer;
    // Whether a request may reach the service at all. If false, the status and body of the row are
    // never sent.
    bool requested;
};

void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

// Uses a plain HTTP server of its own, since this service speaks neither the signed form nor the
// envelope of the other endpoints.
class LocationTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<LocationCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each connection serves one request and then closes, so no idle connection holds up the
        // server when TearDown stops it.
        service.set_keep_alive_max_count(1);
        // Runs on a thread of the HTTP server, not on the test's thread. That is why the list of
        // queries is guarded by a mutex.
        service.Get("/location/ip", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(mutex);
                // Keeps the key and the coordinate system asked for as one entry, for example
                // "map-key-31 bd09ll".
                queries.push_back(request.get_param_value("ak") + " " + request.get_param_value("coor"));
            }
            response.status = GetParam().status;
            response.set_content(GetParam().body, "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Binding first makes the
        // port known before the server thread starts.
        const int port = service.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server is stopped, so it needs its own thread. The loop below
        // waits until the server is really running before the test goes on.
        thread = std::thread([this] { service.listen_after_bind(); });
        while (!service.is_running()) std::this_thread::sleep_for(1ms);
        APIHelper::SetLocationAddress("http://127.0.0.1:" + std::to_string(port) + "/");
        // Collects what the engine logs during the lookup, so the test can make sure that the
        // access key is not among it.
        Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType) { logged.push_back(message); });
    }
    // The order matters: stop makes the listening call return, and only then can join finish. A
    // std::thread destroyed while still joinable would end the whole program.
    void TearDown() override {
        service.stop();
        thread.join();
        EngineFixture::TearDown();
    }

    httplib::Server service;
    std::thread thread;
    // Guards the list of queries, which the server's thread writes and the test reads.
    std::mutex mutex;
    std::vector<std::string> queries;
    std::vector<std::string> logged;
};

// Makes one lookup and compares the answer, the number and content of the requests, and the log
// messages.
TEST_P(LocationTest, AnswersTheProvinceAndCityOrFailsWithEmptyTexts) {
    const LocationCase& c = GetParam();
    // Empty means that the callback has not run yet. This works because even a failure writes
    // "||Error".
    std::string answer;
    APIHelper::Location(c.key, [&](const std::string& province, const std::string& city, HTTPStatus status) {
        answer = province + "|" + city + "|" + StatusName(status);
    });
    ASSERT_TRUE(Engine::RunUntil(
        [&] {
            std::this_thread::sleep_for(2ms);
            return !answer.empty();
        },
        3000));
    EXPECT_EQ(answer, c.answer);
    std::lock_guard lock(mutex);
    // Exactly one request with the row's key, or none. A repeated request after a failure would
    // make the list longer and fail here.
    EXPECT_EQ(queries,
              c.requested ? std::vector<std::string>{std::string(c.key) + " bd09ll"} : std::vector<std::string>{});
    for (const std::string& message : logged)
        EXPECT_EQ(message.find(kMapKey), std::string::npos) << "the access key is never logged";
}

// Holds the names in two forms. The answer must use those of address_detail, "广东省" and "深圳市", not
// the shorter ones in the outer address.
constexpr const char* kShenzhen =
    R"({"address":"CN|广东|深圳","content":{"address":"广东省深圳市","address_detail":{"city":"深圳市","city_code":340,"province":"广东省"},)"
    R"("point":{"x":"114.02","y":"22.54"}},"status":0})";
// Has a full province and city but status 1, so the lookup must fail because of the status and not
// for want of names.
constexpr const char* kRefused =
    R"({"address":"CN|广东|深圳","content":{"address_detail":{"city":"深圳市","province":"广东省"}},"status":1})";

// One good reply and five ways to fail. JsonNull is valid JSON without an object in it, and
// HttpError sends the good body with status 500, so the body alone must not be enough.
INSTANTIATE_TEST_SUITE_P(Replies, LocationTest,
                         ::testing::Values(LocationCase{"Located", kMapKey, 200, kShenzhen, "广东省|深圳市|OK", true},
                                           LocationCase{"EmptyKeyMakesNoRequest", "", 200, kShenzhen, "||Error", false},
                                           LocationCase{"StatusOtherThanZero", kMapKey, 200, kRefused, "||Error", true},
                                           LocationCase{"NotJson", kMapKey, 200, "<html>", "||Error", true},
                                           LocationCase{"JsonNull", kMapKey, 200, "null", "||Error", true},
                                           LocationCase{"HttpError", kMapKey, 500, kShenzhen, "||Error", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
