// Opening links: in the in-app web page screen or with the system's URL opener; the signed client id
// handed to web pages.
#pragma once

#include <functional>
#include <string>

#include "engine/Web/EmbeddedWebView.h"

class URLSchemeHelper {
public:
    URLSchemeHelper() = delete;

    using MessageHandler = std::function<void(const engine::PageMessage&)>;

    // In the app: shows App2WebView with {url, isPortrait, useAppTopBar}, moves it to the "TopViews"
    // layer and gives it the caller's own page-message handler. Otherwise the system opens the url
    // (http and https only).
    static void OpenWebView(const std::string& url, bool inAppBrowsing, bool isPortrait, bool useAppTopBar,
                            MessageHandler onMessage = {});
    // The device id, a random nonce, the local time ("yyyyMMddHHmmss") and the session token joined by
    // "|", followed by their signature, enciphered with the storage key and URL-escaped.
    static std::string ClientUin();
};
