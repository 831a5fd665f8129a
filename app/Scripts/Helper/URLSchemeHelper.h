// Opening links: the web configuration's scheme table decides whether a link opens in the in-app web
// page, the system browser, a mini program or a shop app, or goes to the system; the named in-app
// links; the signed client id handed to web pages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Web/Models/InAppLink.h"
#include "Web/Models/URLScheme.h"
#include "engine/Web/EmbeddedWebView.h"

class URLSchemeHelper {
public:
    URLSchemeHelper() = delete;

    using MessageHandler = std::function<void(const engine::PageMessage&)>;

    // The scheme table's second name for in-app pages, beside "quillaneview".
    static constexpr std::string_view AltInAppPageScheme = "quillaneweb";

    // The web configuration's tables, read on first use and kept for the run.
    static const std::vector<URLScheme>& URLSchemes();
    static const std::vector<InAppLink>& InAppLinks();

    // The dispatch: args are appended (after "&" or "?", or as they are when they hold no "="); the
    // first scheme entry whose Alias prefixes the link decides where it opens, with the signed client
    // id when withAuth is set and somebody is logged in. A link that no entry takes goes to the system.
    static void Open(std::string url, bool withAuth, bool isPortrait, bool useAppTopBar, MessageHandler onMessage,
                     std::string_view args);
    // The first available in-app link of that type, opened with its own options: 0; -1 when there is
    // none; -2 when it needs a login that is missing.
    static int Open(InAppLinkType type, MessageHandler onMessage = {}, std::string_view args = {});
    // The link, with the options of the first in-app link whose code is the given text (available or
    // not); without one, no client id, landscape and the app's top bar.
    static void Open(std::string url, std::string_view inAppLinkType, MessageHandler onMessage = {},
                     std::string_view args = {});
    static const InAppLink* GetInAppLink(InAppLinkType type);
    // The Available flag of the first in-app link of that type; false without one.
    static bool Available(InAppLinkType type);

    // Shop-app links to the shop handling, anything else to the system.
    static void JumpFromURI(const std::string& url);

    // An in-app scheme's link: a link that is not an http one gets the entry's Id in place of its
    // scheme part; then as below.
    static void OpenWebView(const URLScheme& scheme, std::string url, bool inAppBrowsing, bool isPortrait,
                            bool useAppTopBar, MessageHandler onMessage);
    // In the app: shows App2WebView with {url, isPortrait, useAppTopBar}, moves it to the "TopViews"
    // layer and gives it the caller's own page-message handler. Otherwise the system opens the url
    // (http and https only).
    static void OpenWebView(const std::string& url, bool inAppBrowsing, bool isPortrait, bool useAppTopBar,
                            MessageHandler onMessage = {});
    // A mini program of the messaging platform; its client must be installed.
    static void OpenMiniAPP(const URLScheme& scheme, const std::string& url);
    // "taobao://" and "tmall://" shop and item links: in the installed shop app, else the shop's web page.
    static void OpenTaobaoORTmall(const std::string& url);

    // deviceid, noncestr (a new random number), timestamp (local "yyyyMMddHHmmss") and the signature of
    // those with the session token, enciphered with the storage key and URL-escaped; the token itself is
    // not in it.
    static std::string ClientUin();
};
