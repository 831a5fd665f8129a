#include "Views/Login/LoginView.h"

#include <regex>
#include <string>

#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/UI/Button.h"
#include "Helper/UserHelper.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(LoginView)

namespace {

const LocalizedString kLogin{"CS/LoginView/Common/登录"};
const LocalizedString kPhonePlaceholder{"CS/LoginView/Common/请输入手机号码"};
const LocalizedString kPhoneInvalid{"CS/LoginView/Common/手机号码不正确"};
const LocalizedString kPhoneEmpty{"CS/LoginView/Common/手机号不能为空"};
const LocalizedString kPasswordPlaceholder{"CS/LoginView/Common/请输入密码"};
const LocalizedString kPasswordEmpty{"CS/LoginView/Common/密码不能为空"};

const std::regex kAllDigits("^[0-9]*$");

// Shows the tip on the error line, or hides the line when there is none.
void ShowTip(Text* line, const std::string& tip) {
    line->text = tip;
    line->GetSceneObject()->SetActive(!tip.empty());
}

}  // namespace

void LoginView::PassValue(const ViewModel& model) {
    if (const auto* text = std::any_cast<std::string>(&model)) GetTransform()->Find<Text>("Tips")->text = *text;
}

void LoginView::Start() {
    GetTransform()->Find<Button>("Return")->onClick.Subscribe([this] { Return(); });

    Transform* page = GetTransform()->Find<Transform>("LoginPage");
    phoneField = page->Find<InputField>("InputPhoneNum/InputField");
    phoneError = page->Find<Text>("InputPhoneNum/ErrorMessage");
    passwordField = page->Find<InputField>("InputPassword/InputField");
    passwordError = page->Find<Text>("InputPassword/ErrorMessage");
    phoneField->placeholder->GetSceneObject()->Get<Text>()->text = kPhonePlaceholder.Text();
    passwordField->placeholder->GetSceneObject()->Get<Text>()->text = kPasswordPlaceholder.Text();
    passwordField->SetContentType(InputField::ContentType::Password);
    ShowTip(phoneError, "");
    ShowTip(passwordError, "");
    phoneField->onValueChanged.Subscribe([this](const std::string&) { ShowTip(phoneError, ""); });
    passwordField->onValueChanged.Subscribe([this](const std::string&) { ShowTip(passwordError, ""); });

    page->Find<Text>("Login/Text")->text = kLogin.Text();
    page->Find<Button>("Login")->onClick.Subscribe([this] { SubmitLogin(); });
}

void LoginView::Update() {
    if (Input::GetKeyDown(Key::Return) && (phoneField->IsFocused() || passwordField->IsFocused())) SubmitLogin();
}

void LoginView::SubmitLogin() {
    const std::string& phone = phoneField->Text();
    const std::string& password = passwordField->Text();
    const bool phoneReady = !phone.empty() && std::regex_match(phone, kAllDigits);
    if (phoneReady && !password.empty()) {
        UserHelper::Login(phone, password, "", [view = Ref<LoginView>(this)](HTTPStatus status) {
            if (view) view->LoginAnswered(status);
        });
        return;
    }
    if (!phoneReady) ShowTip(phoneError, phone.empty() ? kPhoneEmpty.Text() : kPhoneInvalid.Text());
    if (password.empty()) ShowTip(passwordError, kPasswordEmpty.Text());
}

void LoginView::LoginAnswered(HTTPStatus status) {
    if (status != HTTPStatus::OK) return;
    if (const Action<> success = Success) success();
    Close();
}

void LoginView::Return() {
    if (CloseManually) CloseManually();
    Close();
}
