// The user-agreement prompt, accepted once per app version before the app goes on; declining it quits
// the app at once (the quit confirmation would only ask again).
#pragma once

#include <string>

#include "engine/Event.h"
#include "UIExtensions/ViewBehaviour.h"

class ProtocolView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ProtocolView)

    // Opens a document, "UserAgreement" or "PrivacyPolicy". Set once by the start-up wiring, so that
    // every path that shows the prompt (start-up, upgrade prompt) has it.
    static engine::Action<const std::string&> openAgreementPolicy;

protected:
    void Start() override;

private:
    static const bool resetRegistered;
};
