// The login screen: five pages, one shown at a time, each built from the template the first time it
// is shown and afterwards only faded in again. The main page leads to the password login and the
// registration; the login page to the registration and the password reset; a social-platform login
// that the server does not know leads to the bind page. Opened over the current view by screens that
// need a session, which set Success (run after a successful login, just before the screen closes)
// and CloseManually (run after a page's "Close" closed it) right after adding it; a text model
// becomes the main page's tip line.
//
// The pages' fields, their marks and tips are in LoginViewFields.cpp; the verification codes in
// LoginViewCodes.cpp; the social-platform login and the bind page in LoginViewPlatform.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Localization.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "platform/MessagingSDK.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Helper/HTTPStatus.h"
#include "Web/Helper/SMSType.h"
#include "Web/Models/Country.h"

class LoginView : public ViewBehaviour, public platform::SmsCodeHandler {
public:
    ENGINE_COMPONENT(LoginView)

    enum class PageType { MainPage = 0, LoginPage = 1, RegisterPage = 2, ResetPasswordPage = 3, BindPhoneNumPage = 4 };

    engine::Action<> Success;
    engine::Action<> CloseManually;

    // When the last verification code was requested (unscaled seconds; 0 before the first), shared
    // by every login screen of the run, so that a reopened screen goes on counting down.
    static float startCountdownTime;
    // The get-code button's lock in seconds.
    static constexpr int countdown = 60;

    void PassValue(const ViewModel& model) override;
    // Leaves as a page's "Close" does: the screen closes, then CloseManually.
    void Return() override;

    // --- pages: each sets currentPage, then builds the page or only switches to it
    void MainPage(const std::string& tips);
    void LoginPage();
    void RegisterPage();
    void ResetPasswordPage();
    void BindPhoneNumPage();
    PageType CurrentPage() const { return currentPage; }

    // --- the calling-code list of the code pages' phone fields
    // The countries of "Config/countries" that have a calling code, in the resource's order; built once.
    const std::vector<Country>& ZonesData() const { return zonesData; }
    // A cell was chosen: on a code page its label shows the code and the list closes.
    void ZoneCallBack(int index);

    // --- the SMS SDK's results, reported to the server with the last request's values
    void onComplete(int action, const std::string& response) override;
    void onError(int action, const std::string& response) override;

protected:
    void Start() override;
    // Return in a login-page field submits the login as the "Login" button does.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // A form field with its error line and its two marks, which the submit buttons read.
    struct Field {
        engine::Ref<engine::InputField> input;
        engine::Ref<engine::Text> error;
        bool empty = true;
        bool invalid = false;
        bool setUp = false;
    };
    // What a built page holds.
    struct Page {
        engine::Ref<engine::CanvasGroup> group;
        engine::Ref<engine::Transform> root;
        Field phone;  // the account field of the login page too, unless e-mail addresses are accepted
        Field email;
        Field account;  // the login page's phone-or-e-mail field
        Field password;
        Field code;
        bool useEmail = false;  // code pages: the e-mail method is chosen
        engine::Ref<engine::Button> getCode;
        engine::Ref<engine::Text> getCodeText;
        engine::RoutineHandle countdownRoutine;
        // The calling code chosen (an index of zonesData; -1: none, the zone "86"), its label and list.
        int zoneIndex = -1;
        engine::Ref<engine::Text> zoneLabel;
        engine::Ref<engine::CanvasGroup> zoneList;
    };
    // The identity fields differ only in these.
    struct IdentityKind;

    Page& PageOf(PageType type) { return pages[static_cast<int>(type)]; }
    // Builds the page from the template the first time (build), else only switches to it.
    template <class Build>
    void OpenPage(PageType type, const char* name, Build build);
    // Fades the page shown last out and the target in; the target takes touches once it is in.
    void SwitchPage(engine::CanvasGroup* target);
    void WireClose(Page& page);
    void BuildMainPage(Page& page, const std::string& tips);
    void BuildLoginPage(Page& page);
    // Registration, reset and bind pages; the bind page has no password field.
    void BuildCodePage(Page& page, const char* submit, const engine::LocalizedString& submitText);
    // A code page's e-mail or phone method; a field is set up the first time its method is chosen.
    void UseMethod(Page& page, bool email);
    Field& AccountInUse(Page& page) { return page.useEmail ? page.email : page.phone; }
    // The login page's account field: phone or e-mail when the build accepts addresses, else phone.
    static Field& LoginAccount(Page& page);
    // The block's input field and error line.
    static void FindField(Field& field, engine::Transform* root, const std::string& block);

    // --- the fields (LoginViewFields.cpp)
    void SetAccountLayout(Field& field);
    void SetPhoneNumLayout(Field& field);
    void SetEmailLayout(Field& field);
    void SetIdentityLayout(Field& field, const IdentityKind& kind);
    // Without the length check the password only has to be non-empty (login page).
    void SetPasswordLayout(Field& field, bool checkLength);
    void SetVerificationCodeLayout(Page& page, Field& field);
    // The phone field's calling-code button, when the field has a "ZoneCode" child.
    void SetZoneCodeLayout(Field& field);
    void GetZoneDatas();
    // Opens a closed list, closes an open one, from wherever its fade stands.
    static void SwitchDropdownForZoneCode(engine::CanvasGroup* list);
    static bool IsCodePage(PageType type) {
        return type == PageType::RegisterPage || type == PageType::ResetPasswordPage ||
               type == PageType::BindPhoneNumPage;
    }
    static void ShowTip(Field& field, const std::string& tip);
    static void Focus(Field& field);
    // The tips of the code page's account field for its method; true when it is ready.
    bool CheckAccountInUse(Page& page);

    // --- submit buttons
    // A tip under each field of the code page that is not ready (account, code, then password
    // where the page has one); true when all are ready.
    bool CodePageReady(Page& page);
    void SubmitLogin();
    void SubmitRegister();
    void SubmitResetPassword();
    // OK: Success, then the screen closes; otherwise the page stays (the server client showed why).
    void LoggedIn(HTTPStatus status);

    // --- verification codes (LoginViewCodes.cpp)
    void PressGetVerificationCode(Page& page);
    // A page set up within the lock of the last request starts locked with the seconds left.
    void ResumeCountdown(Page& page);
    void StartCountdown(Page& page, int seconds);
    engine::Routine Countdown(int seconds, Page* page);
    SMSType PurposeOf(PageType type) const;

    // --- social-platform login (LoginViewPlatform.cpp)
    static bool PlatformLoginOffered();
    void FillPlatformRow(engine::Transform* row, bool facebookBySetting);
    void AuthorizedLogin(int platform);
    void OnGetUserInfoResultHandler(int requestId, platform::MessagingService::State state, int platform,
                                    const std::string& userInfo);
    void AuthorizedLoginAnswered(HTTPStatus status);
    engine::Routine CheckAuthWaiting();
    void SubmitBind();

    PageType currentPage = PageType::MainPage;
    std::vector<Country> zonesData;
    bool zonesBuilt = false;
    std::array<Page, 5> pages;
    engine::Ref<engine::CanvasGroup> lastShown;
    std::string currentZoneCode;
    std::string currentPhoneNum;
    int currentSMSType = 0;
    bool authWaiting = false;
    engine::Subscription userInfoSubscription;
};
