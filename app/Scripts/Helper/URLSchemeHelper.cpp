#include "Helper/URLSchemeHelper.h"

#include "platform/UrlOpener.h"
#include "UIExtensions/UIManager.h"
#include "Views/Web/App2WebParameter.h"
#include "Views/Web/App2WebView.h"

void URLSchemeHelper::OpenWebView(const std::string& url, bool inAppBrowsing, bool isPortrait, bool useAppTopBar) {
    if (!inAppBrowsing) {
        platform::UrlOpener::Current().Open(url);
        return;
    }
    auto* view = UIManager::Show<App2WebView>(App2WebParameter{url, isPortrait, useAppTopBar});
    UIManager::MoveToTopView(view);
}
