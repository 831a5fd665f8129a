/*
 * Sends error logs and usage reports through FeedbackHelper to a local server and examines the
 * requests that arrive. StartWith sets the feedback switch and the server's reply, the test makes
 * its reports, and Settle waits long enough that a report which has not arrived counts as not
 * sent. The tests cover the switch digits, repeated texts, removal of confidential parts, failing
 * file writes and failing servers. The toasts are recorded along the way, because a report must
 * not become visible to the user.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/WebRequest.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "support/ContentFixture.h"
#include "Utility/IOHandle.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::ApiCall;
using testing_support::ApiServer;
using testing_support::Reply;

namespace {

constexpr const char* kLogPath = "Api/FeedBack/LogFeedback";
constexpr const char* kBehaviorPath = "Api/FeedBack/BehaviorFeedback";
// Belongs to a language change, not to feedback, so Settle can use it as a marker without
// disturbing the counts of the two report paths.
constexpr const char* kSentinelPath = "Api/Config/ChangeLang";

// The store started with a web configuration holding the feedback switch; toasts are recorded.
class FeedbackTest : public testing_support::ContentFixture {
protected:
    // The switch is part of the stored configuration, so it has to be written before Start(). The
    // reply serves both report paths, which lets the failure tests replace it in one place.
    void StartWith(const std::string& enableFeedback, Reply reportReply = ApiServer::Envelope(0, "好")) {
        Models::Config config;
        config.Basics.EnableFeedback = enableFeedback;
        Store(config, "webconfig");
        Start();
        server.Handle(kLogPath, reportReply);
        server.Handle(kBehaviorPath, reportReply);
        server.Handle(kSentinelPath, ApiServer::Envelope(0, ""));
        // Errors and tips go into one list, so a single comparison with an empty list rules out
        // both kinds of message.
        EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& e) { toasts.push_back(e); });
        EventHelper::OnInfoTipsEvent.Subscribe([this](const std::string& info, bool) { toasts.push_back(info); });
    }

    // Waits until everything sent before this call has had its chance to arrive: a later request has
    // arrived and a little more real time has passed.
    void Settle() {
        APIHelper::ChangeLang("zh", nullptr);
        ASSERT_TRUE(RunUntil([&] { return !CallsTo(kSentinelPath).empty(); }));
        int frames = 0;
        // The condition counts its own calls and gives up after 25; the result is of no interest.
        RunUntil([&] { return ++frames > 25; });
    }

    // Recorded paths begin with a slash and the constants above do not, so it is added for the
    // comparison. An empty result means that nothing was sent to that path.
    std::vector<ApiCall> CallsTo(const std::string& path) const {
        std::vector<ApiCall> calls;
        for (const ApiCall& call : server.Calls())
            if (call.request.path == "/" + path) calls.push_back(call);
        return calls;
    }

    std::vector<std::string> toasts;
};

// The text is read as two digits: the last one turns on error logs, the one before it usage
// reports. "1" gives logs alone, "10" usage alone and "11" both. An empty text or one that is not
// a number, such as "1a", turns both off.
struct SwitchCase {
    const char* text;
    bool errorLogs;
    bool usageReports;
};

// GoogleTest finds this overload by the parameter's type and uses it in its messages; the quotes
// keep the empty text visible.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FeedbackSwitchTest : public FeedbackTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(FeedbackSwitchTest, TheDigitsGateErrorLogsAndUsageReports) {
    const SwitchCase& c = GetParam();
    StartWith(c.text);
    FeedbackHelper::ReportLog("缺少类型为[UniversalParts]的车系资源！");
    FeedbackHelper::ReportBehavior("HomeView", "Model S", 12, "详情");
    // Travels the same way as ReportBehavior, with the address as product and a duration of 0.
    // That is why two usage calls are expected below and not one.
    FeedbackHelper::ReportURLScheme("Product", "轮毂", "https://shop.example/item/5");
    Settle();

    const auto logs = CallsTo(kLogPath);
    const auto usage = CallsTo(kBehaviorPath);
    // The counts are asserted before the entries are read, since an index into a list that is too
    // short would be undefined.
    ASSERT_EQ(logs.size(), c.errorLogs ? 1u : 0u);
    ASSERT_EQ(usage.size(), c.usageReports ? 2u : 0u);
    if (c.errorLogs) {
        const auto& r = logs[0].request;
        EXPECT_EQ(logs[0].refusal, "");
        EXPECT_EQ(r.Field("condition"), "缺少类型为[UniversalParts]的车系资源！");
        EXPECT_EQ(r.Field("stacktrace"), "");
        EXPECT_EQ(r.Field("platform"), ConfigHelper::Platform());
        EXPECT_EQ(r.Field("version"), ConfigHelper::Version());
        EXPECT_EQ(r.Field("uiview"), "") << "no view exists yet";
        EXPECT_EQ(r.Field("planid"), "0");
        EXPECT_EQ(r.Field("cartype"), "");
    }
    if (c.usageReports) {
        std::vector<std::string> sent{ApiServer::SignedData(usage[0].request), ApiServer::SignedData(usage[1].request)};
        std::sort(sent.begin(), sent.end());  // the two requests may arrive in either order
        const std::string device = ConfigHelper::DeviceId();
        // Written in sorted order to match the sorted requests: "Model S" comes before "轮毂", whose
        // UTF-8 bytes compare higher than ASCII letters.
        EXPECT_EQ(sent, (std::vector<std::string>{
                            "cartype=Model S&deviceid=" + device + "&duration=12&func=HomeView&product=详情",
                            "cartype=轮毂&deviceid=" + device +
                                "&duration=0&func=Product&product=https://shop.example/item/5"}));
    }
    EXPECT_EQ(toasts, std::vector<std::string>{}) << "reports are never shown";
}

INSTANTIATE_TEST_SUITE_P(EnableFeedback, FeedbackSwitchTest,
                         ::testing::Values(SwitchCase{"", false, false}, SwitchCase{"0", false, false},
                                           SwitchCase{"1", true, false}, SwitchCase{"10", false, true},
                                           SwitchCase{"11", true, true}, SwitchCase{"1a", false, false}));

// A repeat is recognised by text and detail together. Of the six reports below, the first, third
// and fifth go out: the third repeats the first text but adds a detail, so it counts as new.
TEST_F(FeedbackTest, EachErrorTextIsSentOncePerRun) {
    StartWith("1");
    FeedbackHelper::ReportLog("获取车系资源数据失败！ID=7");
    FeedbackHelper::ReportLog("获取车系资源数据失败！ID=7");
    FeedbackHelper::ReportLogWithDetail("获取车系资源数据失败！ID=7", "第二次");
    FeedbackHelper::ReportLogWithDetail("获取车系资源数据失败！ID=7", "第二次");
    FeedbackHelper::ReportLog("cannot write a b", "IOHandle::Save");
    FeedbackHelper::ReportLog("cannot write a b", "IOHandle::Save");
    Settle();

    const auto logs = CallsTo(kLogPath);
    ASSERT_EQ(logs.size(), 3u);
    std::vector<std::pair<std::string, std::string>> sent;
    for (const ApiCall& call : logs)
        sent.emplace_back(call.request.Field("condition"), call.request.Field("stacktrace"));
    // Arrival order is not fixed, so the pairs are sorted and the expected list is written in that
    // order, with the ASCII text first.
    std::sort(sent.begin(), sent.end());
    const std::vector<std::pair<std::string, std::string>> expected{
        {WebRequest::EscapeURL("cannot write a b"), WebRequest::EscapeURL("IOHandle::Save")},
        {"获取车系资源数据失败！ID=7", ""},
        {"获取车系资源数据失败！ID=7", "第二次"}};
    EXPECT_EQ(sent, expected) << "the two-argument form is percent-encoded, the detail form unchanged";
}

TEST_F(FeedbackTest, ReportsCarryNoQueryTokenOrStorageKey) {
    StartWith("1");
    APIHelper::SetAccessToken("tok-session-9");
    // An empty key would make the search at the end pointless, because find() reports an empty
    // text at position 0 of any line.
    ASSERT_FALSE(StorageHelper::Key.empty());
    std::vector<std::string> logged;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType) { logged.push_back(message); });
    // One text with three kinds of confidential content: an address with query and fragment, the
    // session token and the storage key. The address is cut at the question mark, the other two
    // become ***.
    FeedbackHelper::ReportLog(
        "下载失败 https://cdn.example/a/b.bundle?Expires=1&Signature=abc#x 令牌 tok-session-9 密钥 " +
        StorageHelper::Key);
    // The quote marks show where an address ends: its query is cut up to the closing quote, and
    // the words after it survive.
    FeedbackHelper::ReportLogWithDetail("打开失败", "'quillane://open?token=tok-session-9' 之后");
    Settle();

    const auto logs = CallsTo(kLogPath);
    ASSERT_EQ(logs.size(), 2u);
    std::vector<std::string> texts;
    for (const ApiCall& call : logs)
        texts.push_back(call.request.Field("condition") + "|" + call.request.Field("stacktrace"));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"下载失败 https://cdn.example/a/b.bundle 令牌 *** 密钥 ***|",
                                               "打开失败|'quillane://open' 之后"}));
    // The local log is held to the same rule as the request, since reporting a text may also write
    // it there.
    for (const std::string& line : logged)
        for (const std::string& secret : {std::string("tok-session-9"), std::string("Signature"), StorageHelper::Key})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(FeedbackTest, AFailedFileWriteIsReportedAndNotRaised) {
    StartWith("1");
    const std::vector<uint8_t> bytes{1, 2, 3};
    // The folder does not exist, so the write has to fail. An exception leaving Save would fail
    // the test at this point.
    IOHandle::Save(bytes, (root_ / "no-such-folder" / "plan.dat").string());
    Settle();

    const auto logs = CallsTo(kLogPath);
    ASSERT_EQ(logs.size(), 1u);
    // This form of report is percent-encoded, so the full path could look different. Letters and
    // hyphens pass through unchanged, which makes the folder name a dependable part to look for.
    EXPECT_NE(logs[0].request.Field("condition").find("no-such-folder"), std::string::npos)
        << logs[0].request.Field("condition");
    EXPECT_EQ(logs[0].request.Field("stacktrace"), WebRequest::EscapeURL("IOHandle::Save"));
}

struct FailureCase {
    const char* name;
    Reply reply;
};

// Prints the short name in place of the whole reply when a case fails.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FeedbackFailureTest : public FeedbackTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FeedbackFailureTest, AFailedReportIsDroppedQuietlyAndNotSentAgain) {
    StartWith("11", GetParam().reply);
    FeedbackHelper::ReportLog("缺少Rims/R12材质！");
    FeedbackHelper::ReportBehavior("HomeView", "Model S", 3, "");
    Settle();
    // The same text again after a failure. The count stays at 1, so a text is remembered once it
    // has been tried, not once the server has accepted it.
    FeedbackHelper::ReportLog("缺少Rims/R12材质！");
    Settle();

    EXPECT_EQ(CallsTo(kLogPath).size(), 1u);
    EXPECT_EQ(CallsTo(kBehaviorPath).size(), 1u);
    EXPECT_EQ(toasts, std::vector<std::string>{});
}

// Three ways to fail: an error status, a connection closed without an answer, and an answer whose
// body is not the expected envelope. The last argument names the cases after their name field,
// which therefore must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Failures, FeedbackFailureTest,
                         ::testing::Values(FailureCase{"ServerError", Reply{.status = 500, .body = "oops"}},
                                           FailureCase{"DroppedConnection", Reply{.dropConnection = true}},
                                           FailureCase{"NoEnvelope", Reply{.body = "<html>502</html>"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, AReportToAServerThatRefusesTheConnectionIsDroppedQuietly) {
    StartWith("11");
    // Called after StartWith so that it replaces the test server's address with one where no
    // server is expected to listen.
    APIHelper::Init("http://127.0.0.1:1/", "http://127.0.0.1:1/mall/", kReplyKey, "device-1");
    FeedbackHelper::ReportLog("缺少Rims/R12材质！");
    FeedbackHelper::ReportURLScheme("AD", "广告", "https://ad.example/1");
    int frames = 0;
    // Settle would not work here: its marker request would go to the same refusing address and not
    // show up at the test server. A fixed number of checks gives the failures time to come back.
    RunUntil([&] { return ++frames > 60; });
    EXPECT_EQ(toasts, std::vector<std::string>{});
}

}  // namespace
