#include <gtest/gtest.h>

#include <memory>

#include "Helper/URLSchemeHelper.h"
#include "platform/UrlOpener.h"
#include "support/EngineFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Web/App2WebView.h"

using namespace engine;

namespace {

class URLSchemeHelperTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BuildScene();
        auto recorder = std::make_unique<platform::RecordingUrlOpener>();
        opener_ = recorder.get();
        platform::UrlOpener::SetCurrent(std::move(recorder));
    }
    platform::RecordingUrlOpener* opener_ = nullptr;
};

TEST_F(URLSchemeHelperTest, InAppPagesOpenOnTheStackInTheTopLayer) {
    URLSchemeHelper::OpenWebView("https://example.com/agreement", true, false, true);
    auto* page = UIManager::GetView<App2WebView>();
    ASSERT_TRUE(page);
    EXPECT_EQ(UIManager::CurrentView.Get(), page);
    EXPECT_EQ(page->GetTransform()->Parent(), UIManager::topViewRoot.Get());
    EXPECT_TRUE(opener_->opened.empty());
}

TEST_F(URLSchemeHelperTest, OtherwiseTheSystemOpensOnlyWebAddresses) {
    for (const char* url : {"https://example.com/a?b=1", "HTTP://example.com", "javascript:alert(1)",
                            "file:///etc/passwd", "market://details?id=x", "-v https://example.com", "https://"})
        URLSchemeHelper::OpenWebView(url, false, false, true);
    EXPECT_EQ(opener_->opened, (std::vector<std::string>{"https://example.com/a?b=1", "HTTP://example.com"}));
    EXPECT_FALSE(UIManager::GetView<App2WebView>());
}

}  // namespace
