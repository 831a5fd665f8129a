/*
 * Wires the four buttons of the agreement prompt: two open a document through the shared callback,
 * one records the acceptance and closes the view, and one quits the app.
 */
#include "Views/Startup/ProtocolView.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "Helper/ConfigHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ProtocolView)

Action<const std::string&> ProtocolView::openAgreementPolicy;

// The comma expression registers the hook during static initialisation and yields true. An engine
// reset then clears the callback, so nothing it captured stays in use afterwards.
const bool ProtocolView::resetRegistered = (Engine::AddResetHook([] { openAgreementPolicy = nullptr; }), true);

void ProtocolView::Start() {
    auto onClick = [this](std::string_view path) -> Event<>& { return GetTransform()->Find<Button>(path)->onClick; };
    onClick("Protocol/UsersProtocol").Subscribe([] {
        if (openAgreementPolicy) openAgreementPolicy("UserAgreement");
    });
    onClick("Protocol/PrivacyProtocol").Subscribe([] {
        if (openAgreementPolicy) openAgreementPolicy("PrivacyPolicy");
    });
    onClick("Protocol/Confirm").Subscribe([this] {
        ConfigHelper::SetProtocol(ConfigHelper::Version());
        UIManager::Remove(this);
    });
    onClick("Protocol/Quit").Subscribe([] { Application::ForceQuit(); });
}
