/*
 * Follows links through URLSchemeHelper and checks where they end: in an in-app page, at the
 * system opener, or nowhere. The fixture stores a scheme table and a table of in-app links, loads
 * them with ConfigHelper::Init and puts a recording opener in place of the real one. A test then
 * sets the access token if it needs a login, opens links, and compares the address of the
 * App2WebView on top with the list of addresses the opener recorded. The client id added to links
 * for logged-in users is taken apart again to check its contents and signature.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Xxtea.h"
#include "Helper/ConfigHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Helper/UpgradeUpdateHelper.h"
#include "platform/UrlOpener.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;

namespace {

// In-app pages for "app://" (their base "https://pages.example/"), the system browser for "web://",
// links starting "https://in.example" in the app; the in-app links Mall (login required), Posts
// (login optional, portrait) and a second, available, Posts entry that the first hides.
constexpr const char* kSchemes = R"([
    {"Id":"https://pages.example/","Alias":"app://","Scheme":"quillaneview"},
    {"Id":"","Alias":"alt://","Scheme":"quillaneweb"},
    {"Id":"","Alias":"web://","Scheme":"webview"},
    {"Id":"","Alias":"https://in.example","Scheme":"quillaneview"},
    {"Id":"","Alias":"other://","Scheme":"elsewhere"}])";
constexpr const char* kLinks = R"([
    {"Code":"Mall","Url":"app://mall","Auth":"Required","Available":true},
    {"Code":"Posts","Url":"app://posts","Auth":"Optional","Available":false,"IsPortrait":true},
    {"Code":"Posts","Url":"app://posts2","Auth":"None","Available":true},
    {"Code":"CarForum","Url":"https://in.example/forum/","Auth":"None","Available":true}])";

// Turns "%2F" into the character with code 0x2F, "/". A "%" with fewer than two characters after
// it is copied as it stands; otherwise two hex digits must follow, since std::stoi throws when it
// finds none.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out += text[i];
        }
    return out;
}

class URLSchemeHelperTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        StartWithTables();
    }
    // The tables have to be stored before ConfigHelper::Init, which loads them. UrlOpener owns the
    // recorder and `opener_` only points at it, so each further call must renew the pointer, as it
    // does here.
    void StartWithTables() {
        Models::Config config;
        config.Basics.URLSchemes = kSchemes;
        config.Basics.InAppLinks = kLinks;
        Store(config, "webconfig");
        ConfigHelper::Init();
        auto recorder = std::make_unique<platform::RecordingUrlOpener>();
        opener_ = recorder.get();
        platform::UrlOpener::SetCurrent(std::move(recorder));
    }
    // The in-app page on top, if that is one.
    static App2WebView* TopPage() { return dynamic_cast<App2WebView*>(UIManager::CurrentView.Get()); }
    // Empty when the top view is not an in-app page, so an expected "" means that no such page was
    // opened.
    static std::string InAppPage() { return TopPage() ? TopPage()->app2WebParameter.Url : ""; }
    platform::RecordingUrlOpener* opener_ = nullptr;
};

TEST_F(URLSchemeHelperTest, TheSchemeTableDecidesWhereALinkOpensAndWhatIsAppended) {
    struct Case {
        const char* url;
        const char* args;
        bool withAuth, loggedIn;
        std::string inApp, opened;  // the in-app page's address, the system opener's
    } cases[] = {
        {"app://page", "abc", false, false, "https://pages.example/pageabc", ""},
        {"app://page", "x=1", false, false, "https://pages.example/page?x=1", ""},
        {"app://page?y=2", "x=1", false, false, "https://pages.example/page?y=2&x=1", ""},
        {"alt://HTTPS://a.example/p", "", false, false, "HTTPS://a.example/p", ""},
        {"https://in.example/p", "", true, false, "https://in.example/p", ""},
        {"web://https://b.example/", "", false, false, "", "https://b.example/"},
        {"https://c.example/", "", true, true, "", "https://c.example/"},
        {"other://https://d.example/", "", false, false, "", ""},
        {"no scheme here", "", false, false, "", ""},
        {"", "", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Each row starts anew, so that neither a page nor a recorded address from the row before
        // can satisfy its checks.
        Restart();
        BuildScene();
        StartWithTables();
        APIHelper::SetAccessToken(c.loggedIn ? "token" : "");
        URLSchemeHelper::Open(c.url, c.withAuth, false, true, {}, c.args);
        EXPECT_EQ(InAppPage(), c.inApp);
        EXPECT_EQ(opener_->opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
            << "a link no entry takes never gets the client id";
    }
}

TEST_F(URLSchemeHelperTest, TheClientIdIsAddedOnlyForAuthorisedLinksWhileLoggedIn) {
    APIHelper::SetAccessToken("secret-token");
    URLSchemeHelper::Open("app://page?y=2", true, false, true, {}, {});
    const std::string url = InAppPage();
    ASSERT_EQ(url.rfind("https://pages.example/page?y=2&clientuin=", 0), 0u) << url;

    const std::string uin = URLSchemeHelper::ClientUin();
    EXPECT_NE(uin, URLSchemeHelper::ClientUin()) << "a new nonce every time";
    // Undoes the encoding from the outside in: percent signs first, then Base64, then XXTEA with
    // the storage key.
    const std::string plain = Xxtea::DecryptFromBase64(PercentDecoded(uin), StorageHelper::Key).value_or("");
    EXPECT_EQ(plain.find("secret-token"), std::string::npos) << plain;
    const size_t sign = plain.find("&sign=");
    ASSERT_NE(sign, std::string::npos) << plain;
    EXPECT_EQ(plain.rfind("deviceid=" + ConfigHelper::DeviceId() + "&noncestr=", 0), 0u) << plain;
    // The signature covers all the text before "&sign=" plus the token, which is not itself part
    // of the message. The 6 is the length of "&sign=".
    EXPECT_EQ(plain.substr(sign + 6), APIRequest::Sign(plain.substr(0, sign) + "&token=secret-token"));
}

TEST_F(URLSchemeHelperTest, InAppLinksAreFoundByTypeWithTheirOwnOptions) {
    // The result tells the cases apart: 0 for opened, -1 for a type with no entry in the table, -2
    // for a link that needs a login.
    EXPECT_EQ(URLSchemeHelper::Open(InAppLinkType::Mall), -2) << "login required";
    EXPECT_EQ(InAppPage(), "");
    EXPECT_EQ(URLSchemeHelper::Open(InAppLinkType::NearBy), -1);
    EXPECT_EQ(URLSchemeHelper::Open(InAppLinkType::Posts), 0);
    EXPECT_EQ(InAppPage(), "https://pages.example/posts2") << "the first available entry";
    EXPECT_FALSE(URLSchemeHelper::Available(InAppLinkType::Posts)) << "the first entry's flag";
    // The extra text goes straight after the entry's address, so "forum/" and "42" give
    // "forum/42".
    EXPECT_EQ(URLSchemeHelper::Open(InAppLinkType::CarForum, {}, "42"), 0);
    EXPECT_EQ(InAppPage(), "https://in.example/forum/42");

    APIHelper::SetAccessToken("token");
    EXPECT_EQ(URLSchemeHelper::Open(InAppLinkType::Mall), 0);
    EXPECT_EQ(InAppPage().rfind("https://pages.example/mall?clientuin=", 0), 0u) << InAppPage();
    // The named form takes the first entry of the code, available or not: portrait, client id.
    URLSchemeHelper::Open("app://news", "Posts");
    // The address comes from the caller and the options from the "Posts" entry; its optional login
    // adds the client id because a token is set by now.
    App2WebView* page = TopPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->app2WebParameter.IsPortrait);
    EXPECT_NE(page->app2WebParameter.Url.find("clientuin="), std::string::npos);
}

TEST_F(URLSchemeHelperTest, ShopLinksOpenTheShopsWebPagesWhenNoShopAppIsInstalled) {
    // The id moves into the web address: shop 12 becomes the host "shop12", item 7 a query value.
    // The third link is neither a shop nor an item and opens nothing.
    for (const char* url : {"taobao://shop?id=12", "tmall://item?id=7", "taobao://other?id=1"})
        URLSchemeHelper::Open(url, false, false, true, {}, {});
    EXPECT_EQ(opener_->opened,
              (std::vector<std::string>{"https://shop12.taobao.com", "https://item.taobao.com/item.htm?id=7"}));
}

TEST_F(URLSchemeHelperTest, TheUpgradeButtonOpensTheRulesLinkOrTheAppMarket) {
    UpgradeUpdateHelper::Config.Link = "https://c.example/download";
    UpgradeUpdateHelper::UpgradeUpdate();
    UpgradeUpdateHelper::Config.Link = "app://download";
    UpgradeUpdateHelper::UpgradeUpdate();
    EXPECT_EQ(InAppPage(), "https://pages.example/download");
    // No app market on a desktop: the market address is refused by the system opener.
    UpgradeUpdateHelper::Config.Link.clear();
    UpgradeUpdateHelper::UpgradeUpdate();
    // Still one address: neither the in-app link nor the market call added to the recorder's list.
    EXPECT_EQ(opener_->opened, (std::vector<std::string>{"https://c.example/download"}));
}

TEST_F(URLSchemeHelperTest, OtherwiseTheSystemOpensOnlyWebAddresses) {
    for (const char* url : {"https://example.com/a?b=1", "HTTP://example.com", "javascript:alert(1)",
                            "file:///etc/passwd", "market://details?id=x", "-v https://example.com", "https://"})
        URLSchemeHelper::OpenWebView(url, false, false, true);
    EXPECT_EQ(opener_->opened, (std::vector<std::string>{"https://example.com/a?b=1", "HTTP://example.com"}));
    EXPECT_FALSE(UIManager::GetView<App2WebView>());
}

}  // namespace
