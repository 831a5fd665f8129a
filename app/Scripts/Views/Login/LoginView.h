// The login screen. Opened over the current view by screens that need a session; the opener sets
// Success (run after a successful login) and CloseManually (run when the user leaves it) right
// after adding it. A text model replaces the tip line.
//
// For now it holds one page: the password login with a phone number ("LoginPage").
#pragma once

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Helper/HTTPStatus.h"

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
    // Return in either field submits the form as the "Login" button does.
    void Update() override;

private:
    // The "Login" button: a tip under each field that is not ready, else the login.
    void SubmitLogin();
    // OK: Success, then the view closes; otherwise the page stays as it is (the server's tips are
    // shown by the server client).
    void LoginAnswered(HTTPStatus status);

    engine::Ref<engine::InputField> phoneField;
    engine::Ref<engine::Text> phoneError;
    engine::Ref<engine::InputField> passwordField;
    engine::Ref<engine::Text> passwordError;
};
