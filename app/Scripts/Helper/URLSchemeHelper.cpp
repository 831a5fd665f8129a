#include "Helper/URLSchemeHelper.h"

#include <ctime>

#include "engine/Crypto.h"
#include "engine/WebRequest.h"
#include "engine/Xxtea.h"
#include "Helper/ConfigHelper.h"
#include "platform/UrlOpener.h"
#include "UIExtensions/UIManager.h"
#include "Views/Web/App2WebParameter.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/StorageHelper.h"

void URLSchemeHelper::OpenWebView(const std::string& url, bool inAppBrowsing, bool isPortrait, bool useAppTopBar,
                                  MessageHandler onMessage) {
    if (!inAppBrowsing) {
        platform::UrlOpener::Current().Open(url);
        return;
    }
    auto* view = UIManager::Show<App2WebView>(App2WebParameter{url, isPortrait, useAppTopBar});
    if (!view) return;
    UIManager::MoveToTopView(view);
    view->messageReceivedDelegate = std::move(onMessage);
}

std::string URLSchemeHelper::ClientUin() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    uint8_t nonce[8];
    engine::Crypto::RandomBytes(nonce);
    const std::string text =
        ConfigHelper::DeviceId() + "|" + engine::Crypto::ToHex(nonce) + "|" + stamp + "|" + APIHelper::AccessToken();
    return engine::WebRequest::EscapeURL(
        engine::Xxtea::EncryptToBase64(text + "|" + APIRequest::Sign(text), StorageHelper::Key));
}
