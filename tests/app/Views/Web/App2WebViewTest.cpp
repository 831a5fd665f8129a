// The in-app web page over pages served on loopback: the page on the embedded web view, the top bar,
// the page messages and the scripts the app runs in the page.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Common/Main.h"
#include "engine/Input.h"
#include "engine/UI/RawImage.h"
#include "Helper/ConfigHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Helper/UserHelper.h"
#include "platform/UrlOpener.h"
#include "support/EngineFixture.h"
#include "support/TestServer.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Startup/ProtocolView.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;
using testing_support::Reply;

namespace {

// A page that keeps what the app hands it and posts the message in its address's fragment, if any.
constexpr const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8"></head>
<body style="margin:0; background:#00ff00">
<a id="next" href="/second" style="position:absolute; left:0; top:0; width:400px; height:200px">next</a>
<script>
  var token = null, loggedOut = 0, shared = 0;
  function updateaccesstoken(uin, device, access) { token = [uin, device, access]; return '0'; }
  function logout() { loggedOut++; }
  function openshare() { shared++; }
  function post(address) { window.webkit.messageHandlers.quillane.postMessage(address); }
  if (location.hash) post(decodeURIComponent(location.hash.substring(1)));
</script></body></html>)";

// The app at its first start, the agreement open, with the system browser replaced by a recorder and
// the error toasts kept.
class App2WebViewTest : public testing_support::SceneFixture {
protected:
    // On a machine without a browser engine GTEST_SKIP returns from here, so neither the rest of
    // this method nor the test body runs. TearDown still does, and must therefore cope with a
    // scene that was never built.
    void SetUp() override {
        SceneFixture::SetUp();
        if (!EmbeddedWebView::Available()) GTEST_SKIP() << "no browser engine on this machine";
        BuildScene();
        SceneObject::Create("Main")->Add<Main>();
        auto recorder = std::make_unique<platform::RecordingUrlOpener>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. It owns
        // nothing and is good only while the recorder stays the current opener.
        opener_ = recorder.get();
        platform::UrlOpener::SetCurrent(std::move(recorder));
        // The handler captures this fixture, so it has to be gone before the fixture is; TearDown
        // clears the event first for that reason.
        EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& error) { errors_.push_back(error); });
        // One body serves the page that is opened, the target of its link and the bare address
        // that Home loads. The tests tell them apart by address, not by content.
        for (const char* path : {"/page", "/second", "/"})
            server_.Handle("GET", path, Reply{.body = kPage, .contentType = "text/html"});
        Frames(1);
        // After one frame the agreement is the view on screen. It is kept as the view that must be
        // hidden under the web page and come back when the page is left.
        below_ = UIManager::GetView<ProtocolView>();
        ASSERT_TRUE(below_);
    }
    void TearDown() override {
        EventHelper::OnErrorEvent.Clear();
        SceneFixture::TearDown();
    }

    // Frames a little real time apart until done; false after about 20 s.
    bool FramesUntil(const std::function<bool()>& done) {
        // 2000 rounds of 10 ms are 20 s of sleeping, with the frames' own time on top. The
        // condition is asked before each round, so one that already holds costs no frame.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asked once more so that a condition met by the very last frame still counts.
        return done();
    }
    // The page at path (with a message to post in its fragment), opened with the app's top bar and
    // loaded.
    App2WebView* Open(const std::string& path, App2WebView::MessageHandler extra = {}) {
        URLSchemeHelper::OpenWebView(server_.BaseUrl() + path, true, false, true, std::move(extra));
        Frames(1);
        App2WebView* page = UIManager::GetView<App2WebView>();
        // A first drawn frame is taken as proof that the page has loaded. The null test comes
        // first so that a missing view fails the check and is not dereferenced. The check doesn't
        // stop the test, since ASSERT can't be used in a method that returns a value; callers
        // assert the returned pointer themselves.
        EXPECT_TRUE(page && FramesUntil([page] { return page->webView->FrameCount() > 0; }));
        return page;
    }
    std::optional<std::string> Evaluate(App2WebView* page, const std::string& script) {
        std::optional<std::string> result;
        bool done = false;
        // The answer comes through a callback, so frames are run until it has been called.
        // Conditions given to FramesUntil may call Evaluate as well; each poll then runs frames of
        // its own inside the outer loop.
        page->webView->RunScript(script, [&](std::optional<std::string> r) {
            result = std::move(r);
            done = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return done; })) << script;
        return result;
    }
    static bool Shown(const Ref<Button>& button) { return button->GetSceneObject()->ActiveSelf(); }

    testing_support::TestServer server_;
    platform::RecordingUrlOpener* opener_ = nullptr;
    std::vector<std::string> errors_;
    Ref<ProtocolView> below_;
};

TEST_F(App2WebViewTest, ThePageIsDrawnUnderTheTopBarWithTheAppsUserAgent) {
    App2WebView* page = Open("/page");
    ASSERT_TRUE(page);
    // Compares the textures themselves, not their pixels: the image must show the one the web view
    // draws into at this moment.
    EXPECT_EQ(page->webView->Get<RawImage>()->texture, page->webView->Frame());
    EXPECT_TRUE(FramesUntil([] { return !LoadAnimeHelper::IsRunning(); })) << "the overlay closes once loaded";
    const std::string agent = server_.Received().at(0).Header("User-Agent");
    EXPECT_TRUE(agent.ends_with(" MORVAL/3.0")) << agent;
    // Polled, because the app's call of logout() may come after the first drawn frame. The page
    // counts from 0, so "1" means exactly one call.
    EXPECT_TRUE(FramesUntil([&] { return Evaluate(page, "String(loggedOut)") == "1"; }))
        << "a page loaded while nobody is logged in is told so";
    EXPECT_TRUE(opener_->opened.empty());
}

// "navigation" sets the title and the buttons; Home loads the opening address's scheme and host.
TEST_F(App2WebViewTest, NavigationMessagesSetTheTopBar) {
    // The first title is percent-encoded UTF-8 and has to arrive decoded. Only toppage=true hides
    // Home, only share=true shows the share button, and a message without a title empties the
    // title. Return is hidden in all three rows.
    struct Case {
        const char* message;
        const char* title;
        bool returnShown, homeShown, shareShown;
    } cases[] = {
        {"quillane-message://navigation?title=%E9%A6%96%E9%A1%B5&toppage=true&share=true", "首页", false, false, true},
        {"quillane-message://navigation?title=x", "x", false, true, false},
        {"quillane-message://navigation", "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The address has a path and a query so that Home has something to drop: "/page?a=1" must
        // become "/".
        App2WebView* page = Open("/page?a=1");
        ASSERT_TRUE(page);
        Evaluate(page, std::string("post('") + c.message + "')");
        // The title and Home are awaited together, as an empty title, expected in the last row,
        // could also be what the bar held before the message was handled.
        ASSERT_TRUE(FramesUntil([&] { return page->title->text == c.title && Shown(page->homeBtn) == c.homeShown; }));
        EXPECT_EQ(Shown(page->returnBtn), c.returnShown);
        EXPECT_EQ(Shown(page->shareBtn), c.shareShown);
        EXPECT_TRUE(Shown(page->closeBtn));
        if (c.shareShown) {
            Click(page->shareBtn->GetSceneObject());
            EXPECT_TRUE(FramesUntil([&] { return Evaluate(page, "String(shared)") == "1"; })) << "openshare() ran";
        }
        if (c.homeShown) {
            Click(page->homeBtn->GetSceneObject());
            EXPECT_TRUE(FramesUntil([&] { return page->webView->Url() == server_.BaseUrl() + "/"; }))
                << "scheme and host (with its port) only";
        }
        // Each row leaves its page, so the next one starts with a new page and a new top bar.
        UIManager::Return();
        Frames(1);
    }
}

TEST_F(App2WebViewTest, TheLoginGoesOnlyToTrustedPagesWithItsTextsEscaped) {
    // Loopback hosts pass over http and https without being listed. The listed host passes only
    // over https, in upper or lower case and with any port such as 8443. A host that merely begins
    // with the listed name fails, so the whole host has to match.
    struct Case {
        const char* url;
        bool trusted;
    } cases[] = {
        {"http://127.0.0.1:8080/a", true},      {"https://localhost/a", true},
        {"https://pages.example.test/a", true}, {"HTTPS://Pages.Example.Test:8443/a", true},
        {"http://pages.example.test/a", false}, {"https://pages.example.test.evil.test/a", false},
        {"https://other.test/a", false},        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App2WebView::IsTrustedPage(c.url, {"pages.example.test"}), c.trusted) << c.url;

    // Pasted unescaped into a script, this token would end its string literal and run alert(1). It
    // holds both kinds of quote, so either way of quoting is put to the test.
    APIHelper::SetAccessToken("tok'en\");alert(1);//");
    App2WebView* page = Open("/page#quillane-message%3A%2F%2Fgetaccesstoken");
    ASSERT_TRUE(page);
    ASSERT_TRUE(FramesUntil([&] { return Evaluate(page, "token === null") == "false"; }));
    // The page stores the arguments as [uin, device, access], so index 2 is the token and index 1
    // the device id.
    EXPECT_EQ(Evaluate(page, "token[2]"), "tok'en\");alert(1);//") << "the token arrives whole, as data";
    EXPECT_EQ(Evaluate(page, "token[1]"), ConfigHelper::DeviceId());
    EXPECT_FALSE(Evaluate(page, "token[0]")->empty()) << "the signed client id";
}

TEST_F(App2WebViewTest, ACallersHandlerHearsEveryMessageAndUnknownSharesAndPlansAreRefused) {
    std::vector<std::string> heard;
    App2WebView* page = Open("/page", [&](const PageMessage& m) { heard.push_back(m.path); });
    ASSERT_TRUE(page);
    Evaluate(page, "post('quillane-message://Return2APP')");
    Evaluate(page, "post('quillane-message://share?title=x')");
    Evaluate(page, "post('quillane-message://openplan?carid=12x&planid=p')");
    // Messages are handled some frames after they are posted. Waiting for all three first lets the
    // next check compare their order too.
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"Return2APP", "share", "openplan"}));
    // Exactly one error is expected: the share that names no platform. The plan with car id "12x"
    // is dropped without a toast.
    EXPECT_EQ(errors_, std::vector<std::string>{"不支持分享到该平台！"});
    EXPECT_EQ(UIManager::GetView<App2WebView>(), page) << "no car opened for a car id that is no number";
}

TEST_F(App2WebViewTest, ReturnGoesBackThroughThePageThenOutAndCloseAndTheBackKeyLeave) {
    for (const char* way : {"Return", "Close", "back key"}) {
        SCOPED_TRACE(way);
        App2WebView* page = Open("/page");
        ASSERT_TRUE(page);
        ASSERT_FALSE(below_->GetSceneObject()->ActiveSelf());
        if (std::string(way) == "Return") {
            // Following the link gives the page a history entry, so the first Return has a page to
            // go back to.
            Evaluate(page, "document.getElementById('next').click()");
            ASSERT_TRUE(FramesUntil([&] { return page->webView->CanGoBack(); }));
            Click(page->returnBtn->GetSceneObject());
            // Both conditions matter: the second click leaves the view only if no history remains,
            // and a click made too early could go back once more instead.
            ASSERT_TRUE(FramesUntil(
                [&] { return page->webView->Url() == server_.BaseUrl() + "/page" && !page->webView->CanGoBack(); }));
            ASSERT_EQ(UIManager::GetView<App2WebView>(), page) << "back one page first";
            Click(page->returnBtn->GetSceneObject());
        } else if (std::string(way) == "back key") {
            // Press and release are a frame apart, so the app sees the key held down in one frame
            // and let go in a later one.
            Input::PressKey(Key::Escape);
            Frames(1);
            Input::ReleaseKey(Key::Escape);
            Frames(1);
        } else {
            Click(page->closeBtn->GetSceneObject());
        }
        Frames(1);
        EXPECT_EQ(UIManager::GetView<App2WebView>(), nullptr);
        EXPECT_EQ(UIManager::CurrentView.Get(), below_.Get());
        EXPECT_TRUE(below_->GetSceneObject()->ActiveSelf());
        // The back key must be used up by closing the page; it must not also reach the agreement
        // below and bring up a dialog.
        EXPECT_TRUE(UIManager::Root()->GetAllInChildren<MessageBoxView>().empty()) << "no quit dialog";
    }
}

}  // namespace
