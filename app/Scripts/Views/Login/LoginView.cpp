/*
 * Runs the login screen as several pages inside one view, with a single page shown at a time. Each
 * page goes through OpenPage, which finds and wires its widgets on the first visit and afterwards
 * just fades it back in. Register, reset password and bind share one builder and one check before
 * sending, while login has its own. Requests answer through callbacks that hold a weak reference
 * to the view: a successful registration or reset leads to the login page, and a successful login
 * reports to the caller and closes the screen.
 */
#include "Views/Login/LoginView.h"

#include <string>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UI/Toggle.h"
#include "Helper/ConfigHelper.h"
#include "Helper/MobHelper.h"
#include "Helper/UserHelper.h"
#include "Views/Login/LoginTexts.h"

using namespace engine;
namespace texts = login_texts;

ENGINE_REGISTER_COMPONENT(LoginView)

namespace {

constexpr float kPageFade = 0.2f;

// The path must exist in the template and carry a Text, since the result is used unchecked. The
// term is resolved at the time of the call.
void SetText(Transform* root, const char* path, const LocalizedString& text) {
    root->Find<Text>(path)->text = text.Text();
}

// Decides whether email addresses are accepted besides phone numbers. It is asked anew on each
// call, so the setting has to keep its value while the screen is open: the builders set up fields
// according to it.
bool EmailReg() { return ConfigHelper::AppSetting().EmailReg; }

}  // namespace

void LoginView::PassValue(const ViewModel& model) {
    // The pointer form of any_cast gives null instead of throwing when the model is empty or holds
    // another type, so the main page then opens without a tip.
    const auto* text = std::any_cast<std::string>(&model);
    MainPage(text ? *text : std::string());
}

// --- pages

template <class Build>
void LoginView::OpenPage(PageType type, const char* name, Build build) {
    // Set before build runs, because BuildCodePage reads currentPage to tell the register, reset
    // and bind pages apart.
    currentPage = type;
    Page& page = PageOf(type);
    // An unset group marks a page that was never opened. Building once keeps the button handlers
    // from being subscribed twice, which would send each request twice.
    if (!page.group) {
        page.root = GetTransform()->Find<Transform>(name);
        page.group = page.root->GetSceneObject()->Get<CanvasGroup>();
        // The page is made interactable before it is built, as building the login page ends by
        // focusing its account field.
        SwitchPage(page.group);
        WireClose(page);
        build(page);
        return;
    }
    SwitchPage(page.group);
}

void LoginView::MainPage(const std::string& tips) {
    // Capturing tips by reference is fine because OpenPage calls the builder before it returns.
    OpenPage(PageType::MainPage, "MainPage", [this, &tips](Page& page) { BuildMainPage(page, tips); });
}

void LoginView::LoginPage() {
    OpenPage(PageType::LoginPage, "LoginPage", [this](Page& page) { BuildLoginPage(page); });
}

void LoginView::RegisterPage() {
    OpenPage(PageType::RegisterPage, "RegisterPage",
             [this](Page& page) { BuildCodePage(page, "Register", texts::register_); });
}

void LoginView::ResetPasswordPage() {
    OpenPage(PageType::ResetPasswordPage, "ResetPasswordPage",
             [this](Page& page) { BuildCodePage(page, "ResetPassword", texts::resetPassword); });
}

void LoginView::BindPhoneNumPage() {
    OpenPage(PageType::BindPhoneNumPage, "BindPhoneNumPage",
             [this](Page& page) { BuildCodePage(page, "Bind", texts::bind); });
}

void LoginView::SwitchPage(CanvasGroup* target) {
    // Reopening the page already on show skips the fade-out, so it does not fight the fade-in
    // below.
    if (lastShown && lastShown != target) {
        lastShown->interactable = false;
        lastShown->blocksRaycasts = false;
        // Ends a fade-in that may still be running; left alone, it would pull the alpha the other
        // way and turn raycasts back on for the hidden page when it completes.
        Tweens::Kill(lastShown);
        Tweens::Fade(lastShown, 0, kPageFade);
    }
    target->interactable = true;
    Tweens::Kill(target);
    // Raycasts are enabled only once the fade-in has finished, so a page met for the first time
    // takes no clicks through this group half-faded if the template has them off. The weak
    // reference covers a group destroyed in the meantime.
    Tweens::Fade(target, 1, kPageFade).OnComplete([group = Ref<CanvasGroup>(target)] {
        if (group) group->blocksRaycasts = true;
    });
    lastShown = target;
}

void LoginView::WireClose(Page& page) {
    page.root->Find<Button>("Close")->onClick.Subscribe([this] { Return(); });
}

void LoginView::Return() {
    // Copied before Close(), so that the call afterwards does not depend on a member of a view
    // that may be gone.
    const Action<> left = CloseManually;
    Close();
    if (left) left();
}

void LoginView::BuildMainPage(Page& page, const std::string& tips) {
    Transform* root = page.root;
    SetText(root, "Login/Text", texts::login);
    root->Find<Button>("Login")->onClick.Subscribe([this] { LoginPage(); });
    SetText(root, "Register/Text", texts::register_);
    root->Find<Button>("Register")->onClick.Subscribe([this] { RegisterPage(); });
    if (!tips.empty()) root->Find<Text>("Tips")->text = tips;
}

void LoginView::BuildLoginPage(Page& page) {
    Transform* root = page.root;
    SetText(root, "Register/Button/Text", texts::register_LoginPage);
    root->Find<Button>("Register/Button")->onClick.Subscribe([this] { RegisterPage(); });
    Field& account = LoginAccount(page);
    root->Find<Transform>("InputAccount")->GetSceneObject()->SetActive(EmailReg());
    root->Find<Transform>("InputPhoneNum")->GetSceneObject()->SetActive(!EmailReg());
    FindField(account, root, EmailReg() ? "InputAccount" : "InputPhoneNum");
    // Counts as invalid from the start, so SubmitLogin sends nothing until the flag has been
    // cleared.
    account.invalid = true;
    if (EmailReg())
        SetAccountLayout(account);
    else
        SetPhoneNumLayout(account);
    FindField(page.password, root, "InputPassword");
    SetPasswordLayout(page.password, false);
    SetText(root, "ForgetPassword/Button/Text", texts::forgetPassword_LoginPage);
    root->Find<Button>("ForgetPassword/Button")->onClick.Subscribe([this] { ResetPasswordPage(); });
    SetText(root, "Login/Text", texts::login);
    root->Find<Button>("Login")->onClick.Subscribe([this] { SubmitLogin(); });
    FillPlatformRow(root->Find<Transform>("PlatformLogin"), true);
    Focus(account);
}

void LoginView::BuildCodePage(Page& page, const char* submit, const LocalizedString& submitText) {
    Transform* root = page.root;
    FindField(page.phone, root, "InputPhoneNum");
    FindField(page.email, root, "InputEmail");
    page.phone.invalid = page.email.invalid = true;
    if (EmailReg()) {
        root->Find<Transform>("Methods")->GetSceneObject()->SetActive(true);
        Toggle* email = root->Find<Toggle>("Methods/Email");
        Toggle* mobile = root->Find<Toggle>("Methods/Mobile");
        // The page is captured by reference, so it must stay at the same address for as long as
        // the toggles can fire. Only the toggle being switched on acts; the one going off is
        // ignored.
        email->onValueChanged.Subscribe([this, &page](bool on) {
            if (on) UseMethod(page, true);
        });
        mobile->onValueChanged.Subscribe([this, &page](bool on) {
            if (on) UseMethod(page, false);
        });
        // Set silently and followed by a direct UseMethod call, so the email method is applied
        // whether or not the toggle was already on in the template.
        email->SetIsOnWithoutNotify(true);
        UseMethod(page, true);
    } else {
        UseMethod(page, false);
    }
    FindField(page.code, root, "InputVerificationCode");
    SetVerificationCodeLayout(page, page.code);
    const bool bind = currentPage == PageType::BindPhoneNumPage;
    // Binding asks for no password. The field's input is then never looked up, which is how
    // CodePageReady knows to skip the password check.
    if (!bind) {
        FindField(page.password, root, "InputPassword");
        page.password.invalid = true;
        SetPasswordLayout(page.password, true);
    }
    root->Find<Text>((std::string(submit) + "/Text").c_str())->text = submitText.Text();
    Button* button = root->Find<Button>(submit);
    if (currentPage == PageType::RegisterPage) {
        button->onClick.Subscribe([this] { SubmitRegister(); });
        FillPlatformRow(root->Find<Transform>("PlatformRegister"), false);
    } else if (currentPage == PageType::ResetPasswordPage) {
        button->onClick.Subscribe([this] { SubmitResetPassword(); });
    } else {
        button->onClick.Subscribe([this] { SubmitBind(); });
    }
}

// With email accepted, login uses one field for both kinds of account; otherwise it uses the phone
// field. Building, submitting and the Return key all go through here, so they agree on the field.
LoginView::Field& LoginView::LoginAccount(Page& page) { return EmailReg() ? page.account : page.phone; }

// Each input block has the same two children: "InputPhoneNum" gives "InputPhoneNum/InputField" and
// "InputPhoneNum/ErrorMessage".
void LoginView::FindField(Field& field, Transform* root, const std::string& block) {
    field.input = root->Find<InputField>((block + "/InputField").c_str());
    field.error = root->Find<Text>((block + "/ErrorMessage").c_str());
}

void LoginView::UseMethod(Page& page, bool email) {
    page.useEmail = email;
    page.root->Find<Transform>("InputEmail")->GetSceneObject()->SetActive(email);
    page.root->Find<Transform>("InputPhoneNum")->GetSceneObject()->SetActive(!email);
    Field& field = AccountInUse(page);
    // A field already set up keeps its layout when the user switches between email and mobile.
    if (field.setUp) return;
    if (email)
        SetEmailLayout(field);
    else
        SetPhoneNumLayout(field);
}

// --- submit buttons

void LoginView::SubmitLogin() {
    Page& page = PageOf(PageType::LoginPage);
    const bool emailReg = EmailReg();
    Field& account = LoginAccount(page);
    if (!account.empty && !account.invalid && !page.password.empty) {
        // The answer may arrive after the screen was closed, hence the weak reference checked in
        // the callback.
        UserHelper::Login(account.input->Text(), page.password.input->Text(), "",
                          [view = Ref<LoginView>(this)](HTTPStatus status) {
                              if (view) view->LoggedIn(status);
                          });
        return;
    }
    // Empty is tested before invalid because an untouched field is both, and the empty message is
    // the fitting one. The password is checked separately: with both fields blank, both tips
    // appear at once.
    if (account.empty)
        ShowTip(account, (emailReg ? texts::accountEmpty : texts::phoneNumEmpty).Text());
    else if (account.invalid)
        ShowTip(account, (emailReg ? texts::accountError : texts::phoneNumError).Text());
    if (page.password.empty) ShowTip(page.password, texts::passwordEmpty.Text());
}

// Runs every check before combining the results, so one press shows all the messages. For example,
// a valid account with a blank code and a blank password gives two tips and returns false.
bool LoginView::CodePageReady(Page& page) {
    const bool account = CheckAccountInUse(page);
    if (page.code.empty) ShowTip(page.code, texts::codeEmpty.Text());
    bool password = true;
    if (page.password.input) {
        if (page.password.empty)
            ShowTip(page.password, texts::passwordEmpty.Text());
        else if (page.password.invalid)
            ShowTip(page.password, texts::passwordError.Text());
        password = !page.password.empty && !page.password.invalid;
    }
    return account && !page.code.empty && password;
}

void LoginView::SubmitRegister() {
    Page& page = PageOf(PageType::RegisterPage);
    if (!CodePageReady(page)) return;
    // Anything but OK leaves the page open with its input. On success the user is taken to the
    // login page and not logged in directly.
    UserHelper::Register(AccountInUse(page).input->Text(), page.password.input->Text(), page.code.input->Text(),
                         [view = Ref<LoginView>(this)](HTTPStatus status) {
                             if (view && status == HTTPStatus::OK) view->LoginPage();
                         });
}

void LoginView::SubmitResetPassword() {
    Page& page = PageOf(PageType::ResetPasswordPage);
    if (!CodePageReady(page)) return;
    UserHelper::ModifyPassword(AccountInUse(page).input->Text(), page.password.input->Text(), page.code.input->Text(),
                               [view = Ref<LoginView>(this)](std::optional<Models::Empty>, HTTPStatus status) {
                                   if (view && status == HTTPStatus::OK) view->LoginPage();
                               });
}

void LoginView::LoggedIn(HTTPStatus status) {
    if (status != HTTPStatus::OK) return;
    // The handler runs before the screen closes, unlike in Return(), where closing comes first. A
    // failed login leaves the screen open for another try.
    if (const Action<> success = Success) success();
    Close();
}

// --- lifecycle

void LoginView::Start() {
    const std::optional<Models::MobConfig>& config = MobHelper::MobConfig();
    // The order of the tests matters: the configuration must exist before EnableSMS is read, and
    // the SDK before a handler is set on it.
    if (config && config->EnableSMS && MobHelper::SMSSDK()) MobHelper::SMSSDK()->SetHandler(this, this);
    if (PlatformLoginOffered())
        userInfoSubscription = MobHelper::OnUserInfo.Subscribe(
            [this](int id, platform::MessagingService::State state, int platform, const std::string& info) {
                OnGetUserInfoResultHandler(id, state, platform, info);
            });
}

void LoginView::Update() {
    // Past this test the login fields are known to be found, because OpenPage builds the page in
    // the same call that makes it current.
    if (currentPage != PageType::LoginPage || !Input::GetKeyDown(Key::Return)) return;
    Page& page = PageOf(PageType::LoginPage);
    const Field& account = LoginAccount(page);
    // Return submits only while the cursor is in the account or password field.
    if (account.input->IsFocused() || page.password.input->IsFocused()) SubmitLogin();
}

void LoginView::OnDestroy() { userInfoSubscription = {}; }

void LoginView::OnApplicationPause(bool paused) {
    // Acts when the application resumes, not when it is paused; each resume starts a new check.
    if (!paused) StartCoroutine(CheckAuthWaiting());
}
