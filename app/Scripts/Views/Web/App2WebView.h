// The in-app web page screen, always opened on the view stack. This build has no embedded web view:
// under its top bar the page shows the address, which the system browser opens on request (http and
// https only). Return, Close and the back key close the page.
#pragma once

#include "engine/Localization.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Views/Web/App2WebParameter.h"

class App2WebView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(App2WebView)

    App2WebParameter app2WebParameter;

    // The top bar ("TopMenu/LeftJustify/..."); Share and Home stay hidden without a web view.
    engine::Ref<engine::Button> returnBtn, closeBtn, shareBtn, homeBtn;
    engine::Ref<engine::Text> title;
    // The page area: the address and the button that opens it in the browser.
    engine::Ref<engine::Text> address;
    engine::Ref<engine::Button> openBtn;

    static const engine::LocalizedString webAddressesOnlyLocalized;

    void PassValue(const ViewModel& model) override;
    // Hands the address to the system browser; any other scheme is refused with an error toast.
    void OpenInBrowser() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
