/*
 * Sends real HTTP requests to a TestServer owned by the fixture and checks what a caller sees once
 * each one ends. A test registers a reply for a method and path, creates a request for that URL,
 * sends it, then steps engine frames until the request reports that it is done. Result, error
 * text, response code and body are read after that point, and what the server recorded shows what
 * was actually sent. The failure and redirect tests start a whole table of requests before
 * waiting, so slow cases overlap. The last tests cover how a request ends early: time limit,
 * abort, engine reset or a dropped handle.
 */
#include "engine/WebRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/TestServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::ReceivedField;
using testing_support::Reply;
using testing_support::TestServer;
using Result = WebRequest::Result;

namespace {

// Adds nothing to Behaviour; it gives the awaiting test a component on which to start its routine.
class Host : public Behaviour {};

// The request is taken by value, so the suspended routine keeps it alive. The result goes through
// a reference, so the caller's variable must outlive the routine. It is written only after the
// await, which makes any change in it proof that the routine resumed.
Routine AwaitRequest(std::shared_ptr<WebRequest> request, Result& seen) {
    co_await request->SendAwait();
    seen = request->GetResult();
}

class WebRequestTest : public testing_support::EngineFixture {
protected:
    // Transfers move in real time while the fixture's clock is stepped: frames run a little real time
    // apart until the condition holds, for about five seconds at most.
    static bool RunUntil(const std::function<bool()>& done) {
        return Engine::RunUntil(
            [&] {
                // Sleeping inside the condition ties frames to real time: 2500 checks of 2 ms give
                // the five seconds. Without it the frames could run out before a transfer had
                // moved at all.
                std::this_thread::sleep_for(2ms);
                return done();
            },
            2500);
    }
    static bool RunUntilDone(const WebRequest& request) {
        return RunUntil([&] { return request.IsDone(); });
    }
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // gtest builds a new fixture for each test, so handlers and recorded requests never carry over
    // from one test to another.
    TestServer server;
};

TEST_F(WebRequestTest, GetReceivesBytesAndHeadersAndSendsRequestHeaders) {
    // The explicit length keeps the zero byte and the 0xff after it; built from the literal alone,
    // the string would stop after four bytes.
    const std::string bytes("\x89PNG\0\xff", 6);
    server.Handle("GET", "/bytes",
                  Reply{.body = bytes, .contentType = "application/octet-stream", .headers = {{"X-Part-Count", "3"}}});

    auto request = WebRequest::Get(Url("/bytes"));
    request->SetRequestHeader("deviceid", "device-7");
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));

    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->DownloadedBytes(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // Names are asked for in another case than the server sent them, so lookup has to ignore case.
    // An absent header reads as an empty string.
    EXPECT_EQ(request->GetResponseHeader("x-part-count"), "3");
    EXPECT_EQ(request->GetResponseHeader("CONTENT-TYPE"), "application/octet-stream");
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), "");
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    // A GET has no body to send, yet its upload still counts as complete at the end.
    EXPECT_EQ(request->UploadProgress(), 1.0f);
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].Header("DeviceId"), "device-7");
}

TEST_F(WebRequestTest, FormPostSendsEscapedFieldsInOrder) {
    // Each field breaks a different shortcut: separators inside names and values, an empty value,
    // non-ASCII text, and a repeated name that a map would merge. Sent raw, "1+1 %20" would lose
    // its plus and its percent sign, since a form decoder turns both "+" and "%20" into spaces.
    const WebRequest::Fields fields = {
        {"车型", "奔 驰&=?"}, {"a&b", "c=d"}, {"empty", ""}, {"plus", "1+1 %20"}, {"a&b", "again"}};
    server.Handle("POST", "/form", Reply{.body = "ok"});

    auto request = WebRequest::PostForm(Url("/form"), fields);
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));

    EXPECT_EQ(request->GetResult(), Result::Success);
    EXPECT_EQ(request->DownloadedText(), "ok");
    EXPECT_EQ(request->UploadProgress(), 1.0f);
    ASSERT_EQ(server.Received().size(), 1u);
    const auto received = server.Received()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_THAT(received.Header("Content-Type"), testing::StartsWith("application/x-www-form-urlencoded"));
    std::vector<ReceivedField> expected;
    for (const auto& [name, value] : fields) expected.push_back({name, value});
    // Comparing vectors checks order and duplicates too, so both "a&b" fields must arrive in their
    // own places.
    EXPECT_EQ(received.fields, expected);
}

TEST_F(WebRequestTest, MultipartPostCarriesFieldsAndNamedTypedFileParts) {
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xff};
    server.Handle("POST", "/upload", Reply{});

    auto request = WebRequest::PostMultipart(Url("/upload"), {{"kind", "photo"}, {"说明", "a&b c"}},
                                             {{"image", "车.png", "image/png", png}});
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));

    EXPECT_EQ(request->GetResult(), Result::Success);
    ASSERT_EQ(server.Received().size(), 1u);
    const auto received = server.Received()[0];
    EXPECT_THAT(received.Header("Content-Type"), testing::StartsWith("multipart/form-data"));
    // The server records the file as one more field, with file name and type filled in. Order is
    // left open here, unlike in the form test.
    EXPECT_THAT(received.fields,
                testing::UnorderedElementsAre(
                    ReceivedField{"kind", "photo"}, ReceivedField{"说明", "a&b c"},
                    ReceivedField{"image", std::string(png.begin(), png.end()), "车.png", "image/png"}));
}

TEST_F(WebRequestTest, EscapeURLPercentEncodesAllButUnreservedBytes) {
    // A space becomes %20, not "+". Escaping works on bytes, so "车" gives three groups for its
    // UTF-8 bytes E8 BD A6, and a zero byte inside the text does not end it.
    const struct {
        std::string text, escaped;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d/+?%", "a%20b%26c%3Dd%2F%2B%3F%25"},
        {"车", "%E8%BD%A6"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(WebRequest::EscapeURL(c.text), c.escaped) << c.escaped;
}

// All cases are in flight at once; each ends on its own.
TEST_F(WebRequestTest, FailuresTellTransportFromHttpStatus) {
    // The temporary server is destroyed at the end of this statement, which leaves an address
    // where nothing listens any more.
    std::string closedUrl = TestServer().BaseUrl() + "/gone";
    const struct {
        const char* name;
        std::optional<Reply> reply;  // none: the server has stopped
        Result result;
        // Stays 0 when no status line arrived. The dropped connection still shows 200, because the
        // status came before the break.
        long responseCode;
        const char* errorPart;
        // An error status keeps the body the server sent, while the dropped connection gives no
        // text although its reply has "half".
        const char* body;
    } cases[] = {
        {"unauthorised", Reply{.status = 401, .body = "token expired"}, Result::ProtocolError, 401, "401",
         "token expired"},
        {"server error, empty body", Reply{.status = 500}, Result::ProtocolError, 500, "500", ""},
        {"refused connection", std::nullopt, Result::ConnectionError, 0, "connect", ""},
        {"no byte within the low-speed time", Reply{.delay = 4s}, Result::ConnectionError, 0, "Timeout", ""},
        {"connection dropped mid-body", Reply{.body = "half", .dropConnection = true}, Result::ConnectionError, 200,
         "closed", ""},
        {"redirect, not followed by default", Reply{.status = 302, .headers = {{"Location", "/elsewhere"}}},
         Result::ProtocolError, 302, "HTTP 302: redirect to /elsewhere not followed", ""},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const auto& c : cases) {
        // The count before the push is the case's index, so case 0 uses "/0", and requests[i]
        // later pairs with cases[i].
        std::string path = "/" + std::to_string(requests.size());
        if (c.reply) server.Handle("GET", path, *c.reply);
        requests.push_back(WebRequest::Get(c.reply ? Url(path) : closedUrl));
        // One second lets the reply delayed by 4 s fail well within the five-second wait.
        requests.back()->SetLowSpeedTimeout(1s);
        requests.back()->Send();
    }
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(requests, &WebRequest::IsDone); }));

    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const WebRequest& request = *requests[i];
        EXPECT_EQ(request.GetResult(), cases[i].result);
        EXPECT_EQ(request.ResponseCode(), cases[i].responseCode);
        EXPECT_THAT(request.Error(), testing::HasSubstr(cases[i].errorPart));
        EXPECT_EQ(request.DownloadedText(), cases[i].body);
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedWhenAskedToWebAddressesOnly) {
    server.Handle("GET", "/target", Reply{.body = "moved here"});
    // Redirects to itself for ever, so only a limit on the client's side can end that case.
    server.Handle("GET", "/loop", Reply{.status = 302, .headers = {{"Location", "/loop"}}});
    const struct {
        const char* name;
        int status;
        std::string location;
        // A redirect that is followed but cannot be completed is a ConnectionError, whereas one
        // not followed at all is a ProtocolError.
        Result result;
        const char* body;
    } cases[] = {
        {"301", 301, "/target", Result::Success, "moved here"},
        {"302", 302, "/target", Result::Success, "moved here"},
        {"307", 307, "/target", Result::Success, "moved here"},
        {"308, absolute", 308, Url("/target"), Result::Success, "moved here"},
        {"to a file", 302, "file:///etc/hostname", Result::ConnectionError, ""},
        {"in a loop", 302, "/loop", Result::ConnectionError, ""},
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const auto& c : cases) {
        const std::string path = "/" + std::to_string(requests.size());
        server.Handle("GET", path, Reply{.status = c.status, .headers = {{"Location", c.location}}});
        requests.push_back(WebRequest::Get(Url(path)));
        requests.back()->SetFollowRedirects(true);
        requests.back()->Send();
    }
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(requests, &WebRequest::IsDone); }));
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(requests[i]->GetResult(), cases[i].result) << requests[i]->Error();
        EXPECT_EQ(requests[i]->DownloadedText(), cases[i].body);
    }
}

TEST_F(WebRequestTest, TheOverallTimeLimitEndsAServerThatAcceptsAndNeverAnswers) {
    server.Handle("GET", "/silent", Reply{.delay = 1h});
    auto request = WebRequest::Get(Url("/silent"));
    // The low-speed limit keeps its default here, so this limit alone can end the request in time.
    // Both limits report "Timeout", which is why the elapsed time is checked as well.
    request->SetTimeout(300ms);
    const auto start = std::chrono::steady_clock::now();
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->GetResult(), Result::ConnectionError);
    EXPECT_THAT(request->Error(), testing::HasSubstr("Timeout"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "well before the low-speed limit of 60 s";
}

TEST_F(WebRequestTest, AwaitingRoutineResumesOnceTheRequestEnds) {
    const struct {
        const char* name;
        Reply reply;
        bool abort;
        Result result;
    } cases[] = {
        {"answered", Reply{.body = "ok"}, false, Result::Success},
        {"aborted while the server waits", Reply{.delay = 4s}, true, Result::Aborted},
    };
    auto* host = SceneObject::Create("host")->Add<Host>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Handle("GET", "/await", c.reply);
        auto request = WebRequest::Get(Url("/await"));
        Result seen = Result::InProgress;
        host->StartCoroutine(AwaitRequest(request, seen));
        if (c.abort) {
            // Lets the request get under way, so that the abort meets a running transfer and a
            // suspended routine.
            Frames(3);
            ASSERT_FALSE(request->IsDone());
            request->Abort();
            // Abort takes effect at once, with no frame in between; the routine needs the next
            // frame to resume.
            EXPECT_TRUE(request->IsDone());
            Frames(1);
        } else {
            // Waits on the routine's own variable, as the request may be done before the routine
            // has resumed.
            ASSERT_TRUE(RunUntil([&] { return seen != Result::InProgress; }));
        }
        EXPECT_EQ(request->GetResult(), c.result);
        EXPECT_EQ(seen, c.result);
    }
}

TEST_F(WebRequestTest, EngineResetAbortsRequestsInFlight) {
    server.Handle("GET", "/slow", Reply{.delay = 4s});
    auto request = WebRequest::Get(Url("/slow"));
    request->Send();
    Frames(3);

    Restart();

    // No frame runs after the restart, so the reset itself must have settled the result. The
    // test's pointer keeps the request readable.
    EXPECT_EQ(request->GetResult(), Result::Aborted);
}

TEST_F(WebRequestTest, ReleasedRequestLeavesOthersWorking) {
    server.Handle("GET", "/slow", Reply{.delay = 4s});
    server.Handle("GET", "/fast", Reply{.body = "fast"});
    auto released = WebRequest::Get(Url("/slow"));
    released->Send();
    Frames(3);
    // Gives up the test's handle while the server is still holding back its reply; the request
    // sent next must complete regardless.
    released.reset();

    auto request = WebRequest::Get(Url("/fast"));
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->DownloadedText(), "fast");
}

}  // namespace
