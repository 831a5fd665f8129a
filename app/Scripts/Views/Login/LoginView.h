// The login screen. Opened over the current view by screens that need a session; the opener sets
// Success (run after a successful login) and CloseManually (run when the user leaves it) right
// after adding it. A text model replaces the tip line of the first page.
#pragma once

#include "engine/Event.h"
#include "UIExtensions/ViewBehaviour.h"

class LoginView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(LoginView)

    engine::Action<> Success;
    engine::Action<> CloseManually;

    void PassValue(const ViewModel& model) override;
    // Leaves without a login: CloseManually, then the view closes.
    void Return() override;

protected:
    void Start() override;
};
