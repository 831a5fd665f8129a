#include "Views/Web/App2WebView.h"

#include <any>

#include "engine/Input.h"
#include "engine/Transform.h"
#include "platform/UrlOpener.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(App2WebView)

const LocalizedString App2WebView::webAddressesOnlyLocalized{"CS/App2WebView/只能在浏览器中打开 http 和 https 地址"};

namespace {
// "https://example.com:8443/a?b" → "example.com"; the text itself when it has no "scheme://".
std::string HostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t start = scheme + 3;
    const size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
}  // namespace

void App2WebView::PassValue(const ViewModel& model) {
    if (const auto* parameter = std::any_cast<App2WebParameter>(&model)) app2WebParameter = *parameter;
}

void App2WebView::Awake() {
    auto button = [this](std::string_view path) { return GetTransform()->Find<Button>(path); };
    returnBtn = button("TopMenu/LeftJustify/Return");
    closeBtn = button("TopMenu/LeftJustify/Close");
    shareBtn = button("TopMenu/LeftJustify/Share");
    homeBtn = button("TopMenu/LeftJustify/Home");
    title = GetTransform()->Find<Text>("TopMenu/LeftJustify/Title");
    address = GetTransform()->Find<Text>("WebView/Address");
    openBtn = button("WebView/Open");
}

void App2WebView::Start() {
    title->text = HostOf(app2WebParameter.Url);
    address->text = app2WebParameter.Url;
    shareBtn->GetSceneObject()->SetActive(false);
    homeBtn->GetSceneObject()->SetActive(false);
    returnBtn->onClick.Subscribe([this] { Return(); });
    closeBtn->onClick.Subscribe([this] { Return(); });
    openBtn->onClick.Subscribe([this] { OpenInBrowser(); });
}

void App2WebView::Update() {
    if (Input::GetKeyUp(Key::Escape)) Return();
}

void App2WebView::OpenInBrowser() const {
    if (!platform::UrlOpener::IsWebUrl(app2WebParameter.Url)) {
        EventHelper::ErrorHandle(-1, webAddressesOnlyLocalized.Text());
        return;
    }
    platform::UrlOpener::Current().Open(app2WebParameter.Url);
}
