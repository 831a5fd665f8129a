// The embedded web view against pages served on loopback: frames into the element's raw image, page
// messages, script calls, the user agent, navigation, and pointer and key input reaching the page.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "UIFixture.h"
#include "engine/UI/RawImage.h"
#include "engine/Web/EmbeddedWebView.h"
#include "support/TestServer.h"

using namespace engine;
using testing_support::Reply;
using testing_support::TestServer;

namespace {

TEST(PageMessageTest, DecodesTheMessageSchemesAddressesOnly) {
    struct Case {
        const char* address;
        std::optional<std::string> path;
        std::map<std::string, std::string> arguments;
    };
    const Case cases[] = {
        {"quillane-message://getaccesstoken", "getaccesstoken", {}},
        {"quillane-message://navigation?title=%E8%BD%A6%E5%BA%93&toppage=true&share=",
         "navigation",
         {{"title", "车库"}, {"toppage", "true"}, {"share", ""}}},
        {"quillane-message://share?text=a+b%26c&flag", "share", {{"text", "a b&c"}, {"flag", ""}}},
        {"quillane-message://share?bad=%G1%", "share", {{"bad", "%G1%"}}},
        {"quillane-message://", std::nullopt, {}},
        {"https://example.test/navigation?title=x", std::nullopt, {}},
        {"quillane-messages://navigation", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const std::optional<PageMessage> message = ParsePageMessage(c.address);
        ASSERT_EQ(message.has_value(), c.path.has_value()) << c.address;
        if (!message) continue;
        EXPECT_EQ(message->path, *c.path) << c.address;
        EXPECT_EQ(message->arguments, c.arguments) << c.address;
    }
}

// A red page with a text field and a button that counts its clicks; it posts a message when loaded.
constexpr const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>
  body { margin: 0; background: #ff0000; }
  #count { position: absolute; left: 0; top: 0; width: 200px; height: 100px; background: #0000ff; border: 0; }
  #field { position: absolute; left: 0; top: 150px; width: 300px; height: 60px; font-size: 30px; }
</style></head><body>
<button id="count" onclick="clicks++">count</button>
<input id="field">
<a id="next" href="/second" style="position:absolute; left:0; top:300px">next</a>
<script>
  var clicks = 0;
  function answer(x) { return 'got ' + x; }
  window.webkit.messageHandlers.quillane.postMessage(
      'quillane-message://navigation?title=%E9%A6%96%E9%A1%B5&agent=' + encodeURIComponent(navigator.userAgent));
</script></body></html>)";

class EmbeddedWebViewTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        if (!EmbeddedWebView::Available()) GTEST_SKIP() << "no browser engine on this machine";
        server.Handle("GET", "/page", Reply{.body = kPage, .contentType = "text/html"});
        server.Handle(
            "GET", "/second",
            Reply{.body = "<html><body style='background:#00ff00'>second</body></html>", .contentType = "text/html"});
        // The page fills the 800×600 screen.
        view = Element("Page", canvas, {0, 0, 800, 600})->Add<EmbeddedWebView>();
        view->pageFinished.Subscribe([this] { ++finished; });
        view->messageReceived.Subscribe([this](PageMessage m) { messages.push_back(std::move(m)); });
    }

    // Frames a little real time apart until done; false after about 20 s.
    static bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            Engine::Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // The script's result once it has come back.
    std::optional<std::string> Evaluate(const std::string& script) {
        std::optional<std::string> result;
        bool done = false;
        view->RunScript(script, [&](std::optional<std::string> r) {
            result = std::move(r);
            done = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return done; })) << script;
        return result;
    }

    // The colour of the frame at page pixel (x, y) from the top left.
    Color FrameAt(int x, int y) const {
        const auto& frame = view->Frame();
        return frame->GetPixel(x * frame->Width() / 800, frame->Height() - 1 - y * frame->Height() / 600);
    }

    bool LoadedWith(uint64_t frames) const { return finished > 0 && view->FrameCount() > frames; }

    TestServer server;
    EmbeddedWebView* view = nullptr;
    int finished = 0;
    std::vector<PageMessage> messages;
};

TEST_F(EmbeddedWebViewTest, APageIsDrawnIntoTheElementAndTalksWithTheApp) {
    view->SetUserAgent(view->UserAgent() + " MORVAL/3.0");
    view->Load(server.BaseUrl() + "/page");
    ASSERT_TRUE(FramesUntil([&] { return LoadedWith(0) && !messages.empty(); }));
    // The red ground and the blue button at the top left, the right way up (not at the bottom left).
    // (A page starts white.)
    const auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
    ASSERT_TRUE(FramesUntil([&] { return red(FrameAt(400, 400)) && FrameAt(20, 85).r < 0.1f; }));
    EXPECT_GT(FrameAt(20, 85).b, 0.9f);
    EXPECT_TRUE(red(FrameAt(20, 515)));
    auto* image = view->Get<RawImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->texture, view->Frame());
    EXPECT_EQ(view->Frame()->Width(), 800);
    EXPECT_EQ(view->Frame()->Height(), 600);

    ASSERT_EQ(messages[0].path, "navigation");
    EXPECT_EQ(messages[0].arguments.at("title"), "首页");
    EXPECT_NE(messages[0].arguments.at("agent").find(" MORVAL/3.0"), std::string::npos)
        << "the user agent is the page's own";
    EXPECT_EQ(Evaluate("answer('x')"), "got x");
    EXPECT_EQ(Evaluate("missing()"), std::nullopt) << "a failing script";
    EXPECT_EQ(view->Url(), server.BaseUrl() + "/page");
    EXPECT_FALSE(view->CanGoBack());
}

TEST_F(EmbeddedWebViewTest, PointerAndKeysReachThePageAndItsHistoryGoesBack) {
    view->Load(server.BaseUrl() + "/page");
    ASSERT_TRUE(FramesUntil([&] { return LoadedWith(0); }));

    // Screen points from the bottom left: the button's centre is (100, 50) from the page's top left.
    Click({100, 550});
    Click({100, 550});
    ASSERT_TRUE(FramesUntil([&] { return Evaluate("String(clicks)") == "2"; }));

    Click({150, 420});  // the text field
    ASSERT_TRUE(FramesUntil([&] { return Evaluate("document.activeElement.id") == "field"; }));
    Input::TypeText("ab车");
    const auto value = [&] { return Evaluate("document.getElementById('field').value"); };
    ASSERT_TRUE(FramesUntil([&] { return value() == "ab车"; })) << *value();
    Input::PressKey(Key::Backspace);
    Engine::Tick();
    Input::ReleaseKey(Key::Backspace);
    ASSERT_TRUE(FramesUntil([&] { return value() == "ab"; })) << *value();

    Click({10, 290});  // the link
    ASSERT_TRUE(FramesUntil([&] { return view->Url() == server.BaseUrl() + "/second" && finished >= 2; }));
    ASSERT_TRUE(FramesUntil([&] { return FrameAt(400, 400).g > 0.9f && FrameAt(400, 400).r < 0.1f; }))
        << "the second page is drawn";
    EXPECT_TRUE(view->CanGoBack());
    view->GoBack();
    EXPECT_TRUE(FramesUntil([&] { return view->Url() == server.BaseUrl() + "/page"; }));
}

TEST_F(EmbeddedWebViewTest, AHiddenPageIsNotDrawnAndAnUnreachableOneReportsItsError) {
    std::optional<std::string> error;
    view->pageError.Subscribe([&](std::string e) { error = std::move(e); });
    view->SetShown(false);
    const std::string closed = [] { return TestServer().BaseUrl(); }();  // nobody listens there any more
    view->Load(closed + "/nothing");
    ASSERT_TRUE(FramesUntil([&] { return error.has_value(); }));
    EXPECT_FALSE(view->Get<RawImage>()->Enabled());
    view->SetShown(true);
    EXPECT_TRUE(view->Get<RawImage>()->Enabled());
}

}  // namespace
