// The in-app web page screen, always opened through URLSchemeHelper::OpenWebView: the page on the
// embedded web view under the app's optional top bar. The page sends messages (a path and string
// arguments) that the screen acts on; the screen runs the page's script functions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/Web/EmbeddedWebView.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Web/App2WebParameter.h"

class App2WebView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(App2WebView)
    ~App2WebView() override;

    using MessageHandler = std::function<void(const engine::PageMessage&)>;

    App2WebParameter app2WebParameter;
    // A caller's own handler, told every page message as well; set before the view first starts.
    MessageHandler messageReceivedDelegate;

    engine::Ref<engine::EmbeddedWebView> webView;
    engine::Ref<engine::RectTransform> webViewRect, topMenuRect, topMenuLeftJustifyRect;
    // The top bar ("TopMenu/LeftJustify/...").
    engine::Ref<engine::Button> returnBtn, closeBtn, shareBtn, homeBtn;
    engine::Ref<engine::Text> title;
    int loadAnimeViewSize = 300;
    float topMenuHeight = 0;
    bool blurUIChanged = false;

    static const engine::LocalizedString waiting;
    static const engine::LocalizedString shareUnsupportedLocalized;
    static const engine::LocalizedString authorisationFailedLocalized;

    void PassValue(const ViewModel& model) override;
    void Show() override;
    void Hide() override;
    void Layout(bool init) override;

    // Goes back one page when the page's history allows it.
    bool GoBack();
    // The screen's own answer to a page message.
    void OnMessageReceived(const engine::PageMessage& message);
    // Whether the page at that address may have the login: https on one of the trusted hosts (the
    // build's "TrustedWebHosts"), or a loopback host.
    static bool IsTrustedPage(const std::string& url, const std::vector<std::string>& trustedHosts);
    // The script that hands the page the login ("updateaccesstoken('…','…','…');"), its texts escaped.
    static std::string UpdateAccessTokenScript();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPageFinished();
    void OnNavigation(const engine::PageMessage& message);
    void OnAccessTokenAsked();
    void OnOpenPlan(const engine::PageMessage& message);
    void SendAccessToken();
    void ShowPage(bool shown);
};
