#include "Helper/URLSchemeHelper.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>

#include "engine/Crypto.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/WebRequest.h"
#include "engine/Xxtea.h"
#include "Helper/ConfigHelper.h"
#include "Helper/MobHelper.h"
#include "Helper/NativeHelper.h"
#include "platform/UrlOpener.h"
#include "UIExtensions/UIManager.h"
#include "Views/Web/App2WebParameter.h"
#include "Views/Web/App2WebView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {

std::optional<std::vector<URLScheme>> schemes;
std::optional<std::vector<InAppLink>> links;
[[maybe_unused]] const bool resetRegistered = (engine::Engine::AddResetHook([] {
                                                   schemes.reset();
                                                   links.reset();
                                               }),
                                               true);

// The shop apps and the hosts of their links.
constexpr const char* kTaobaoPackage = "com.taobao.taobao";
constexpr const char* kTmallPackage = "com.tmall.wireless";
constexpr const char* kTaobaoShopAppLink = "taobao://shop.m.taobao.com/shop/shop_index.htm?shop_id=";
constexpr const char* kTmallShopAppLink = "tmall://page.tm/shop?shopId=";
constexpr const char* kTaobaoItemAppLink = "taobao://item.taobao.com/item.htm?id=";
constexpr const char* kTaobaoItemWebPage = "https://item.taobao.com/item.htm?id=";
std::string TaobaoShopWebPage(const std::string& id) { return "https://shop" + id + ".taobao.com"; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool StartsWithHttp(std::string_view url) {
    return url.size() >= 4 && std::equal(url.begin(), url.begin() + 4, "http", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Appends a query parameter or more: after "&" when the link has a query, else after "?".
void AppendQuery(std::string& url, std::string_view parameters) {
    url += url.find('?') != std::string::npos ? '&' : '?';
    url += parameters;
}

const InAppLink* FirstLink(std::string_view code, bool availableOnly) {
    for (const InAppLink& link : URLSchemeHelper::InAppLinks())
        if (link.Code == code && (!availableOnly || link.Available)) return &link;
    return nullptr;
}

}  // namespace

const std::vector<URLScheme>& URLSchemeHelper::URLSchemes() {
    if (!schemes) schemes = ConfigHelper::Content().Basics.ReadURLSchemes();
    return *schemes;
}

const std::vector<InAppLink>& URLSchemeHelper::InAppLinks() {
    if (!links) links = ConfigHelper::Content().Basics.ReadInAppLinks();
    return *links;
}

void URLSchemeHelper::Open(std::string url, bool withAuth, bool isPortrait, bool useAppTopBar,
                           MessageHandler onMessage, std::string_view args) {
    if (url.find("://") == std::string::npos) return;
    if (!args.empty()) {
        if (url.find('?') != std::string::npos)
            url += '&';
        else if (args.find('=') != std::string_view::npos)
            url += '?';
        url += args;
    }
    const auto& table = URLSchemes();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&url](const URLScheme& s) { return StartsWith(url, s.Alias); });
    if (entry == table.end()) {
        JumpFromURI(url);
        return;
    }
    if (withAuth && !APIHelper::AccessToken().empty()) AppendQuery(url, "clientuin=" + ClientUin());
    if (entry->Scheme == "quillaneview" || entry->Scheme == AltInAppPageScheme)
        OpenWebView(*entry, std::move(url), true, isPortrait, useAppTopBar, std::move(onMessage));
    else if (entry->Scheme == "miniapp")
        OpenMiniAPP(*entry, url);
    else if (entry->Scheme == "webview")
        OpenWebView(*entry, std::move(url), false, isPortrait, useAppTopBar, std::move(onMessage));
    else
        JumpFromURI(url);
}

int URLSchemeHelper::Open(InAppLinkType type, MessageHandler onMessage, std::string_view args) {
    const InAppLink* link = GetInAppLink(type);
    if (!link) return -1;
    if (link->Auth == "Required" && APIHelper::AccessToken().empty()) return -2;
    Open(link->Url, link->Auth != "None", link->IsPortrait, link->UseAppTopBar, std::move(onMessage), args);
    return 0;
}

void URLSchemeHelper::Open(std::string url, std::string_view inAppLinkType, MessageHandler onMessage,
                           std::string_view args) {
    if (const InAppLink* link = FirstLink(inAppLinkType, false))
        Open(std::move(url), link->Auth != "None", link->IsPortrait, link->UseAppTopBar, std::move(onMessage), args);
    else
        Open(std::move(url), false, false, true, std::move(onMessage), args);
}

const InAppLink* URLSchemeHelper::GetInAppLink(InAppLinkType type) {
    return FirstLink(InAppLinkTypeName(type), true);
}

bool URLSchemeHelper::Available(InAppLinkType type) {
    const InAppLink* link = FirstLink(InAppLinkTypeName(type), false);
    return link && link->Available;
}

void URLSchemeHelper::JumpFromURI(const std::string& url) {
    if (StartsWith(url, "taobao://") || StartsWith(url, "tmall://"))
        OpenTaobaoORTmall(url);
    else
        NativeHelper::JumpFromURI(url);
}

void URLSchemeHelper::OpenWebView(const URLScheme& scheme, std::string url, bool inAppBrowsing,
                                  bool isPortrait, bool useAppTopBar, MessageHandler onMessage) {
    if (!StartsWithHttp(url)) url = scheme.Id + url.substr(url.find("://") + 3);
    OpenWebView(url, inAppBrowsing, isPortrait, useAppTopBar, std::move(onMessage));
}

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

void URLSchemeHelper::OpenMiniAPP(const URLScheme& scheme, const std::string& url) {
    if (!MobHelper::IsClientInstalled(platform::MessagingService::kWeChat)) {
        EventHelper::InfoTipsHandle("即将跳转微信小程序!设备未安装微信客户端!");
        return;
    }
    // Opening a mini program goes through the messaging platform's share call, which this build lacks.
    engine::Debug::LogWarning("No mini program can be opened here: " + scheme.Id + " " +
                              url.substr(url.find("://") + 3));
}

void URLSchemeHelper::OpenTaobaoORTmall(const std::string& url) {
    const bool taobao = NativeHelper::IsPackageInstalled(kTaobaoPackage);
    const bool tmall = NativeHelper::IsPackageInstalled(kTmallPackage);
    const size_t from = url.find('=');
    const size_t to = from == std::string::npos ? from : url.find('=', from + 1);
    const std::string id = from == std::string::npos ? "" : url.substr(from + 1, to == std::string::npos ? to : to - from - 1);
    const bool shop = url.find("//shop") != std::string::npos, item = url.find("//item") != std::string::npos;
    if (!shop && !item) return;
    if (!taobao && !tmall) {
        Open(shop ? TaobaoShopWebPage(id) : kTaobaoItemWebPage + id, false, false, true, {}, {});
        return;
    }
    const bool named = StartsWith(url, "taobao://") ? taobao : tmall;
    const bool useTaobao = named ? StartsWith(url, "taobao://") : taobao;
    if (shop)
        NativeHelper::JumpFromURI((useTaobao ? kTaobaoShopAppLink : kTmallShopAppLink) + id);
    else
        NativeHelper::JumpFromURI(useTaobao ? kTaobaoItemAppLink + id : "tmall://tmallclient/?{action:item:id=" + id + "}");
}

std::string URLSchemeHelper::ClientUin() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    uint8_t random[4];
    engine::Crypto::RandomBytes(random);
    const uint32_t nonce =
        (static_cast<uint32_t>(random[0]) << 24 | random[1] << 16 | random[2] << 8 | random[3]) & 0x7fffffffu;
    const std::string fields =
        "deviceid=" + ConfigHelper::DeviceId() + "&noncestr=" + std::to_string(nonce) + "&timestamp=" + stamp;
    const std::string sign = APIRequest::Sign(fields + "&token=" + APIHelper::AccessToken());
    return engine::WebRequest::EscapeURL(engine::Xxtea::EncryptToBase64(fields + "&sign=" + sign, StorageHelper::Key));
}
