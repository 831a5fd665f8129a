#include "Views/Web/App2WebView.h"

#include <algorithm>
#include <any>
#include <charconv>

#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "Helper/CameraHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/URLSchemeHelper.h"
#include "Helper/UserHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(App2WebView)

const LocalizedString App2WebView::waiting{"Tips/请等待……"};
const LocalizedString App2WebView::shareUnsupportedLocalized{"CS/App2WebView/不支持分享到该平台！"};
const LocalizedString App2WebView::authorisationFailedLocalized{"CS/App2WebView/授权失败："};

namespace {

constexpr float kShowSeconds = 0.4f;

struct AddressParts {
    std::string scheme, host, port;  // the port with its ":", or empty
};

// "HTTPS://Example.com:8443/a?b" → {"https", "example.com", ":8443"}; empty parts without "scheme://".
AddressParts PartsOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    const size_t start = scheme + 3;
    const size_t hostEnd = std::min(url.find_first_of(":/?#", start), url.size());
    const size_t portEnd = url[hostEnd] == ':' ? std::min(url.find_first_of("/?#", hostEnd), url.size()) : hostEnd;
    return {lower(url.substr(0, scheme)), lower(url.substr(start, hostEnd - start)),
            url.substr(hostEnd, portEnd - hostEnd)};
}

const std::string* Argument(const PageMessage& message, const char* name) {
    const auto found = message.arguments.find(name);
    return found == message.arguments.end() ? nullptr : &found->second;
}

}  // namespace

App2WebView::~App2WebView() = default;

bool App2WebView::IsTrustedPage(const std::string& url, const std::vector<std::string>& trustedHosts) {
    const AddressParts parts = PartsOf(url);
    if (parts.host == "127.0.0.1" || parts.host == "localhost")
        return parts.scheme == "http" || parts.scheme == "https";
    return parts.scheme == "https" &&
           std::find(trustedHosts.begin(), trustedHosts.end(), parts.host) != trustedHosts.end();
}

std::string App2WebView::UpdateAccessTokenScript() {
    return "updateaccesstoken(" + json::ToJson(URLSchemeHelper::ClientUin()) + "," +
           json::ToJson(ConfigHelper::DeviceId()) + "," + json::ToJson(APIHelper::AccessToken()) + ");";
}

void App2WebView::PassValue(const ViewModel& model) {
    const auto* parameter = std::any_cast<App2WebParameter>(&model);
    if (!parameter) {
        ViewBehaviour::Return();
        return;
    }
    app2WebParameter = *parameter;
    if (app2WebParameter.IsPortrait) UIManager::OrientationSwitch(true);
}

void App2WebView::Show() {
    ViewBehaviour::Show();
    if (app2WebParameter.IsPortrait) UIManager::OrientationSwitch(true);
}

void App2WebView::Hide() {
    if (app2WebParameter.IsPortrait) UIManager::OrientationSwitch(false);
    ViewBehaviour::Hide();
}

void App2WebView::Awake() {
    webView = GetTransform()->Find<EmbeddedWebView>("WebView");
    webViewRect = GetTransform()->Find<RectTransform>("WebView");
    topMenuRect = GetTransform()->Find<RectTransform>("TopMenu");
    topMenuLeftJustifyRect = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    topMenuHeight = topMenuRect->SizeDelta().y;
    auto button = [this](std::string_view path) { return GetTransform()->Find<Button>(path); };
    returnBtn = button("TopMenu/LeftJustify/Return");
    closeBtn = button("TopMenu/LeftJustify/Close");
    shareBtn = button("TopMenu/LeftJustify/Share");
    homeBtn = button("TopMenu/LeftJustify/Home");
    title = GetTransform()->Find<Text>("TopMenu/LeftJustify/Title");
}

void App2WebView::Layout(bool) {
    if (app2WebParameter.Url.empty() || !webViewRect) return;
    const RectOffset& padding = UIManager::Padding();
    if (app2WebParameter.IsPortrait) {
        if (!app2WebParameter.UseAppTopBar) return;
        const float top = static_cast<float>(padding.top);
        topMenuRect->SetSizeDelta({topMenuRect->SizeDelta().x, topMenuHeight + top});
        topMenuRect->SetAnchoredPosition({topMenuRect->AnchoredPosition().x, -(topMenuHeight + top) / 2});
        webViewRect->SetOffsetMax({0, -(top + topMenuHeight)});
    } else {
        topMenuLeftJustifyRect->SetOffsetMin({static_cast<float>(padding.left), 0});
    }
    webView->UpdateFrame();
}

void App2WebView::Start() {
    blurUIChanged = CameraHelper::ShowBlurEasing();
    webView->SetUserAgent(webView->UserAgent() + " MORVAL/3.0");
    webView->Load(app2WebParameter.Url);
    if (messageReceivedDelegate)
        webView->messageReceived.Subscribe([handler = messageReceivedDelegate](PageMessage m) { handler(m); });
    webView->messageReceived.Subscribe([this](PageMessage m) { OnMessageReceived(m); });
    if (!app2WebParameter.UseAppTopBar) {
        webViewRect->SetOffsetMax({webViewRect->OffsetMax().x, 0});
        webView->UpdateFrame();
    }
    webView->pageFinished.Subscribe([this] { OnPageFinished(); });
    webView->pageError.Subscribe([](std::string) { LoadAnimeHelper::Close(); });
    webView->closeRequested = [this] { GoBack(); };

    // Back through the page's history, and out of the screen once there is none.
    returnBtn->onClick.Subscribe([this] {
        if (!GoBack()) Return();
    });
    closeBtn->onClick.Subscribe([this] { Return(); });
    shareBtn->onClick.Subscribe([this] { webView->RunScript("openshare()"); });
    homeBtn->onClick.Subscribe([this] {
        const AddressParts parts = PartsOf(app2WebParameter.Url);
        webView->Load(parts.scheme + "://" + parts.host + parts.port);
    });
    shareBtn->GetSceneObject()->SetActive(false);
    homeBtn->GetSceneObject()->SetActive(false);
    title->text = "";
    LoadAnimeHelper::Show(GetTransform(), loadAnimeViewSize);
    LoadAnimeHelper::SetProgressContent(waiting.Text());
}

void App2WebView::Update() {
    if (Input::GetKeyUp(Key::Escape) && !GoBack()) Return();
}

void App2WebView::OnDestroy() {
    LoadAnimeHelper::Close();
    if (blurUIChanged) CameraHelper::HideBlurEasing();
    if (app2WebParameter.IsPortrait) UIManager::OrientationSwitch(false);
}

bool App2WebView::GoBack() {
    if (!webView || !webView->CanGoBack()) return false;
    webView->GoBack();
    return true;
}

void App2WebView::ShowPage(bool shown) { webView->SetShown(shown); }

void App2WebView::OnPageFinished() {
    if (!app2WebParameter.UseAppTopBar) topMenuRect->GetSceneObject()->SetActive(false);
    if (UserHelper::OpenId.empty()) webView->RunScript("logout()");
    ShowPage(true);
    LoadAnimeHelper::Close();
    webView->UpdateFrame();
}

void App2WebView::OnMessageReceived(const PageMessage& message) {
    if (message.path == "getaccesstoken")
        OnAccessTokenAsked();
    else if (message.path == "navigation")
        OnNavigation(message);
    else if (message.path == "share")
        EventHelper::ErrorHandle(-1, shareUnsupportedLocalized.Text());
    else if (message.path == "openplan")
        OnOpenPlan(message);
}

void App2WebView::OnNavigation(const PageMessage& message) {
    const std::string* heading = Argument(message, "title");
    title->text = heading ? *heading : "";
    const std::string* top = Argument(message, "toppage");
    if (top && *top == "true") {
        returnBtn->GetSceneObject()->SetActive(false);
        homeBtn->GetSceneObject()->SetActive(false);
    } else {
        const bool back = webView->CanGoBack();
        returnBtn->GetSceneObject()->SetActive(back);
        homeBtn->GetSceneObject()->SetActive(!back);
    }
    const std::string* share = Argument(message, "share");
    shareBtn->GetSceneObject()->SetActive(share && *share == "true");
    closeBtn->GetSceneObject()->SetActive(true);
}

void App2WebView::OnAccessTokenAsked() {
    if (!IsTrustedPage(webView->Url(), ConfigHelper::AppSetting().TrustedWebHosts)) return;
    if (!APIHelper::AccessToken().empty()) {
        SendAccessToken();
        return;
    }
    ShowPage(false);
    auto* login = UIManager::AddToCurrentView<LoginView>();
    if (!login) return;
    Ref<App2WebView> self(this);
    login->Success = [self] {
        if (!self) return;
        self->ShowPage(true);
        self->SendAccessToken();
    };
    login->CloseManually = [self] {
        if (self) self->Return();
    };
}

void App2WebView::SendAccessToken() {
    webView->RunScript(UpdateAccessTokenScript(), [](std::optional<std::string> code) {
        if (code && *code != "0") EventHelper::ErrorHandle(-1, authorisationFailedLocalized.Text() + *code);
    });
}

void App2WebView::OnOpenPlan(const PageMessage& message) {
    const std::string* car = Argument(message, "carid");
    const std::string* plan = Argument(message, "planid");
    if (!car || !plan) return;
    int id = 0;
    const auto [end, error] = std::from_chars(car->data(), car->data() + car->size(), id);
    if (error != std::errc() || end != car->data() + car->size()) return;
    std::optional<Models::CarItem> item = ConfigHelper::GetCarById(id);
    if (!item) return;
    item->PublicPlanId = *plan;
    item->TargetView = Models::CarLoadedTargetView::DIYCarView;
    UIManager::Show("CarLoadingView", *item);
}
