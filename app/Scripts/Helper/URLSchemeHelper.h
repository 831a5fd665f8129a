// Opening links: in the in-app web page screen or with the system's URL opener.
#pragma once

#include <string>

class URLSchemeHelper {
public:
    URLSchemeHelper() = delete;

    // In the app: shows App2WebView with {url, isPortrait, useAppTopBar} and moves it to the
    // "TopViews" layer. Otherwise the system opens the url (http and https only).
    static void OpenWebView(const std::string& url, bool inAppBrowsing, bool isPortrait, bool useAppTopBar);
};
