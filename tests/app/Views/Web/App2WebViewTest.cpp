#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Main.h"
#include "engine/Input.h"
#include "Helper/URLSchemeHelper.h"
#include "platform/UrlOpener.h"
#include "support/EngineFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/MessageBoxView.h"
#include "Views/Startup/ProtocolView.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

namespace {

// The app at its first start, the agreement open, with the system browser replaced by a recorder and
// the error toasts kept.
class App2WebViewTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        SceneObject::Create("Main")->Add<Main>();
        auto recorder = std::make_unique<platform::RecordingUrlOpener>();
        opener_ = recorder.get();
        platform::UrlOpener::SetCurrent(std::move(recorder));
        EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& error) { errors_.push_back(error); });
        Frames(1);
        below_ = UIManager::GetView<ProtocolView>();
        ASSERT_TRUE(below_);
    }
    void TearDown() override {
        EventHelper::OnErrorEvent.Clear();
        SceneFixture::TearDown();
    }
    App2WebView* Open(const std::string& url) {
        URLSchemeHelper::OpenWebView(url, true, false, true);
        Frames(1);
        return UIManager::GetView<App2WebView>();
    }

    platform::RecordingUrlOpener* opener_ = nullptr;
    std::vector<std::string> errors_;
    Ref<ProtocolView> below_;
};

TEST_F(App2WebViewTest, ThePageShowsWhereItLeadsAndOpensWebAddressesInTheBrowser) {
    const struct {
        const char* url;
        const char* title;
        bool opened;
    } cases[] = {
        {"https://example.test:8443/ua?lang=zh", "example.test", true},
        {"HTTP://example.test/privacy", "example.test", true},
        {"javascript:alert(1)", "javascript:alert(1)", false},
        {"file:///etc/passwd", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opener_->opened.clear();
        errors_.clear();
        App2WebView* page = Open(c.url);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title->text, c.title);
        EXPECT_EQ(page->address->text, c.url);
        EXPECT_FALSE(page->shareBtn->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(page->homeBtn->GetSceneObject()->ActiveSelf());
        Click(page->openBtn->GetSceneObject());
        EXPECT_EQ(opener_->opened, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(errors_, c.opened ? std::vector<std::string>{}
                                    : std::vector<std::string>{"只能在浏览器中打开 http 和 https 地址"});
        UIManager::Return();
        Frames(1);
    }
}

TEST_F(App2WebViewTest, ReturnCloseAndTheBackKeyLeadBackToTheScreenBelow) {
    for (const char* way : {"Return", "Close", "back key"}) {
        SCOPED_TRACE(way);
        App2WebView* page = Open("https://example.test/ua");
        ASSERT_TRUE(page);
        ASSERT_FALSE(below_->GetSceneObject()->ActiveSelf());
        if (std::string(way) == "back key") {
            Input::PressKey(Key::Escape);
            Frames(1);
            Input::ReleaseKey(Key::Escape);
            Frames(1);
        } else {
            Click((std::string(way) == "Return" ? page->returnBtn : page->closeBtn)->GetSceneObject());
        }
        Frames(1);
        EXPECT_EQ(UIManager::GetView<App2WebView>(), nullptr);
        EXPECT_EQ(UIManager::CurrentView.Get(), below_.Get());
        EXPECT_TRUE(below_->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(UIManager::Root()->GetAllInChildren<MessageBoxView>().empty()) << "no quit dialog";
    }
    EXPECT_TRUE(opener_->opened.empty());
}

}  // namespace
