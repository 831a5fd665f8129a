/*
 * Drives the login screen through its own controls and checks what the view shows, which requests
 * reach the loopback server and what the callbacks count. SetUp stores the configuration, puts a
 * scripted SDK in place, starts the app and opens the view on its login page. Derived fixtures
 * change the configuration in their constructors, which run before SetUp. The helpers build object
 * paths from page_, so a test whose page changes without Go must set page_ before using them
 * again. Replies take time, so tests run frames with Frames or RunUntil before they look at
 * results.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/Transform.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "Helper/MobHelper.h"
#include "Helper/UserHelper.h"
#include "platform/MessagingSDK.h"
#include "support/LogSecretsCheck.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/InfoTipsView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Models/Config.h"

using namespace engine;
using testing_support::ApiServer;

namespace {

// Matches the Token field of kAuthJson. Tests give it to the server once the login or registration
// call has come in, so that requests made with the session from that answer are accepted.
constexpr const char* kToken = "tok-login-5";
constexpr const char* kAuthJson = R"({"Token":"tok-login-5","OpenId":"open-5","Name":"小王","EntAlias":""})";
constexpr const char* kProfileJson =
    R"({"Name":"小王","Phone":"13800000000","Email":"","Avatar":"","Gender":1,"Details":"","CertifiedCars":[],"OwnedCars":[],"FollowingCars":[]})";

// The login screen over a logged-out app, with the app's message overlay, against a loopback server;
// the messaging SDK answers as scripted. The login page is opened from the main page.
class LoginViewTest : public testing_support::ContentFixture {
protected:
    // The SDK, the stored configuration and the build setting are in place before Start, so the
    // app starts with them. Open comes last because it needs the running app, and by then the
    // error handler is already listening.
    void SetUp() override {
        ContentFixture::SetUp();
        auto service = std::make_unique<platform::RecordingMessagingService>();
        service->installed = {platform::MessagingService::kWeChat};
        // SetCurrent takes ownership of the service. The raw pointer is kept so that a test can
        // still script answers and read the recorded requests, and it is good for as long as this
        // service stays the current one.
        sdk_ = service.get();
        platform::MessagingService::SetCurrent(std::move(service));
        Models::Config config;
        config.Basics.MobConfig = mobConfig_;
        config.Basics.EnableFeedback = "1";
        Store(config, "webconfig");
        if (emailReg_) UseBuildSettings([](AppSetting& setting) { setting.EmailReg = true; });
        Start();
        UserHelper::Init();
        tips_ = Instantiate(*Resources::LoadTemplate("UI/InfoTipsView"), canvas_->GetTransform())->Get<InfoTipsView>();
        EventHelper::OnErrorEvent.Subscribe([this](int, const std::string& text) { errors_.push_back(text); });
        Open();
    }
    // Also called by tests that have closed the view and want a second screen. The new view gets
    // its own callbacks, while successes_ and leaves_ go on counting across screens. The first ten
    // frames bring in the main page, the next ten the login page.
    void Open() {
        view_ = UIManager::Show<LoginView>();
        ASSERT_TRUE(view_);
        view_->Success = [this] { ++successes_; };
        view_->CloseManually = [this] { ++leaves_; };
        Frames(10);
        page_ = "LoginPage";
        Click(Child("MainPage/Login"));
        Frames(10);
    }
    // Goes to a page by its link or button on the page shown now.
    void Go(const char* button, const char* page) {
        // The button is looked up under the page being left, so page_ may change only after the
        // click. Ten frames are enough for the fade between pages, which is over after eight.
        Click(Child((page_ + "/" + button).c_str()));
        page_ = page;
        Frames(10);
    }
    // The path is relative to the view's root and must name an existing object, since the result
    // of Find is used unchecked. It does not depend on page_.
    SceneObject* Child(const char* path) const { return view_->GetTransform()->Find(path)->GetSceneObject(); }
    // The block is the group around the field: "InputPassword" on the login page gives
    // LoginPage/InputPassword/InputField.
    InputField* Field(const char* block) const {
        return Child((page_ + "/" + block + "/InputField").c_str())->Get<InputField>();
    }
    // The error line's text, or "-" while it is hidden.
    std::string Tip(const char* block) const {
        // The "-" keeps a hidden line apart from a shown one whatever text it still holds, so one
        // comparison checks both visibility and wording.
        SceneObject* line = Child((page_ + "/" + block + "/ErrorMessage").c_str());
        return line->ActiveSelf() ? line->Get<Text>()->text : "-";
    }
    // Taps the field and types, as the keyboard does.
    void Type(const char* block, const std::string& text) {
        // The click comes first because TypeText names no field: the text goes to the one that has
        // the focus. The frame afterwards lets the view react.
        Click(Field(block)->GetSceneObject());
        Input::TypeText(text);
        Frames(1);
    }
    // Leaves page_ alone and adds no frames, so the caller decides how long to wait. This also
    // lets a test look at the state right after the tap.
    void Tap(const char* button) { Click(Child((page_ + "/" + button).c_str())); }
    void TapLogin() { Tap("Login"); }
    std::vector<testing_support::ApiCall> CallsTo(const std::string& path) const {
        // Calls keep their order of arrival, so index 0 is the first one to that path. Recorded
        // paths begin with a slash, the tests' paths do not.
        std::vector<testing_support::ApiCall> calls;
        for (const auto& call : server.Calls())
            if (call.request.path == "/" + path) calls.push_back(call);
        return calls;
    }
    size_t LoginCalls() const { return CallsTo("Api/user/Login").size(); }
    // During the countdown this includes the rich-text tags for size and colour, so expected
    // values have to spell them out.
    std::string CodeButtonText() const {
        return Child((page_ + "/InputVerificationCode/GetVerificationCode/Text").c_str())->Get<Text>()->text;
    }
    bool CodeButtonInteractable() const {
        return Child((page_ + "/InputVerificationCode/GetVerificationCode").c_str())->Get<Button>()->interactable;
    }

    // Read in SetUp, so this and emailReg_ must be changed in the constructor of a derived
    // fixture; a test body runs too late.
    std::string mobConfig_ = R"({"EnableSMS":false,"EnableLogin":true})";
    bool emailReg_ = false;
    platform::RecordingMessagingService* sdk_ = nullptr;
    // Reads as false once the view is gone, which is how the tests see that it has closed.
    Ref<LoginView> view_;
    InfoTipsView* tips_ = nullptr;
    // The page that the helpers work on. It does not follow the view when that changes page by
    // itself, as after a registration.
    std::string page_;
    std::vector<std::string> errors_;
    int successes_ = 0;
    int leaves_ = 0;
};

TEST_F(LoginViewTest, FieldsThatAreNotReadyShowTheirTipsAndNothingIsSent) {
    // The first row shows that one tap brings up the tips of both fields, not just the first. The
    // other rows show how little the login page asks for: a one-character password and a
    // three-digit phone number raise no tip.
    const struct {
        const char* phone;
        const char* password;
        const char* phoneTip;
        const char* passwordTip;
    } cases[] = {
        {"", "", "手机号不能为空", "密码不能为空"},
        {"139x", "1", "手机号码不正确", "-"},
        {"139", "", "-", "密码不能为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + "/" + c.password);
        for (const char* block : {"InputPhoneNum", "InputPassword"}) {
            // The rows share one screen, so what the row before typed has to go before the next
            // one starts.
            Field(block)->SetText("");
            Field(block)->OnDeselect();  // editing ends
        }
        if (*c.phone) Type("InputPhoneNum", c.phone);
        if (*c.password) Type("InputPassword", c.password);
        TapLogin();
        Frames(2);
        EXPECT_EQ(Tip("InputPhoneNum"), c.phoneTip);
        EXPECT_EQ(Tip("InputPassword"), c.passwordTip);
        // Counts from the start of the test, so a late request from an earlier row would fail here
        // too.
        EXPECT_EQ(LoginCalls(), 0u);
    }
    Type("InputPhoneNum", "1");
    EXPECT_EQ(Tip("InputPhoneNum"), "-") << "typing hides the tip";
}

// The form goes off with a tap on the "Login" button or with Return in the password field.
class LoginSubmitted : public LoginViewTest, public ::testing::WithParamInterface<bool> {};

// Two requests are expected in this order: the login, whose answer brings the token, and the
// profile, sent with that token. Both must be in by the time Success has run, and neither may be
// refused.
TEST_P(LoginSubmitted, ALoginTypedAndSubmittedRunsSuccessAndCloses) {
    server.Handle("Api/user/Login", ApiServer::Envelope(0, "", kAuthJson));
    server.Handle("Api/user/GetUserProfile", ApiServer::Envelope(0, "", kProfileJson));
    Type("InputPhoneNum", "13800000000");
    Type("InputPassword", "secret-1");
    // Eight bullets for the eight characters of "secret-1". The value sent further down is still
    // the plain text, so masking touches only what is drawn.
    EXPECT_EQ(Field("InputPassword")->textComponent->text, "••••••••") << "the password is masked";
    if (GetParam()) {
        // The key stays down for one frame so that the field sees the press, and is then released
        // so that it does not stay held.
        Input::PressKey(Key::Return);
        Frames(1);
        Input::ReleaseKey(Key::Return);
    } else {
        TapLogin();
    }
    ASSERT_TRUE(RunUntil([this] {
        // RunUntil evaluates this repeatedly. The token is set once the login request is in and
        // not in advance, because that request goes out before there is a session.
        if (!server.Calls().empty()) server.SetToken(kToken);  // the profile request carries the new session
        return successes_ > 0;
    }));
    Frames(2);
    EXPECT_EQ(successes_, 1);
    EXPECT_FALSE(view_) << "the view closes after Success";
    EXPECT_EQ(UserHelper::OpenId, "open-5");
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) EXPECT_EQ(call.refusal, "") << call.request.path;
    EXPECT_EQ(calls[0].request.path, "/Api/user/Login");
    EXPECT_EQ(calls[0].request.Field("phone"), "13800000000");
    EXPECT_EQ(calls[0].request.Field("password"), "secret-1");
    // A login by password leaves the code empty; registration and phone binding fill it in.
    EXPECT_EQ(calls[0].request.Field("sms"), "");
}

INSTANTIATE_TEST_SUITE_P(By, LoginSubmitted, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReturnKey" : "LoginButton"; });

TEST_F(LoginViewTest, ARefusedLoginShowsTheServersTipsAndKeepsThePage) {
    server.Handle("Api/user/Login", ApiServer::Envelope(1, "密码错误"));
    Type("InputPhoneNum", "13800000000");
    Type("InputPassword", "wrong");
    TapLogin();
    // The server's own message is what the overlay has to show. Five more frames then give a
    // wrongly fired Success or a closing view time to appear before the checks.
    ASSERT_TRUE(RunUntil([this] { return tips_->titleText->text == "密码错误"; }));
    Frames(5);
    EXPECT_EQ(successes_, 0);
    ASSERT_TRUE(view_);
    EXPECT_EQ(Field("InputPhoneNum")->Text(), "13800000000");
    EXPECT_EQ(UserHelper::OpenId, "");
}

TEST_F(LoginViewTest, PagesFadeAndTakeTouchesOnlyOnceTheyAreIn) {
    CanvasGroup* login = Child("LoginPage")->Get<CanvasGroup>();
    CanvasGroup* reg = Child("RegisterPage")->Get<CanvasGroup>();
    // Tap and not Go, because Go runs ten frames and the fade would be over before anything could
    // be checked.
    Tap("Register/Button");
    EXPECT_FALSE(login->interactable) << "the page left stops taking input at once";
    EXPECT_FALSE(login->blocksRaycasts);
    EXPECT_TRUE(reg->interactable);
    EXPECT_FALSE(reg->blocksRaycasts) << "the page coming in takes touches only when its fade is complete";
    Frames(3);
    // After three frames both pages are still on their way. After eight the fade has ended on its
    // exact end values, so the alphas can be compared for equality.
    EXPECT_GT(login->alpha, 0.0f);
    EXPECT_LT(reg->alpha, 1.0f);
    Frames(5);
    EXPECT_EQ(login->alpha, 0.0f);
    EXPECT_EQ(reg->alpha, 1.0f);
    EXPECT_TRUE(reg->blocksRaycasts);
    EXPECT_EQ(view_->CurrentPage(), LoginView::PageType::RegisterPage);
}

TEST_F(LoginViewTest, CodePageFieldsShowTheirTipsAndNothingIsSentUntilAllAreReady) {
    Go("Register/Button", "RegisterPage");
    // Unlike the login page, the code pages check the password's length: 7 and 17 characters both
    // fall outside 8 to 16. The "+86 139" row shows that a calling code typed into the phone field
    // makes the number invalid, while "139" passes.
    const struct {
        const char* phone;
        const char* code;
        const char* password;
        const char* phoneTip;
        const char* codeTip;
        const char* passwordTip;
    } cases[] = {
        {"", "", "", "手机号不能为空", "验证码不能为空", "密码不能为空"},
        {"+86 139", "1234", "1234567", "手机号码不正确", "-", "密码字符长度为8至16"},
        {"139", "1234", "12345678901234567", "-", "-", "密码字符长度为8至16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + "/" + c.password);
        for (const char* block : {"InputPhoneNum", "InputVerificationCode", "InputPassword"}) {
            Field(block)->SetText("");
            Field(block)->OnDeselect();  // editing ends
        }
        if (*c.phone) Type("InputPhoneNum", c.phone);
        if (*c.code) Type("InputVerificationCode", c.code);
        if (*c.password) Type("InputPassword", c.password);
        Tap("Register");
        Frames(2);
        EXPECT_EQ(Tip("InputPhoneNum"), c.phoneTip);
        EXPECT_EQ(Tip("InputVerificationCode"), c.codeTip);
        EXPECT_EQ(Tip("InputPassword"), c.passwordTip);
        EXPECT_TRUE(CallsTo("Api/user/Register").empty());
    }
}

TEST_F(LoginViewTest, PasswordsOfEightToSixteenCharactersAreValidOnCodePages) {
    Go("ForgetPassword/Button", "ResetPasswordPage");
    // The third password has 16 Chinese characters, 48 bytes in UTF-8, and passes: the limit
    // counts characters, not bytes. A space counts as well, since "1234 678" has eight. SetText
    // alone is enough to show or hide the tip, without a tap on the page's button.
    const struct {
        const char* password;
        const char* tip;
    } cases[] = {{"1234567", "密码字符长度为8至16"},
                 {"1234 678", "-"},
                 {"密码密码密码密码密码密码密码密码", "-"},
                 {"12345678901234567", "密码字符长度为8至16"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        Field("InputPassword")->SetText(c.password);
        EXPECT_EQ(Tip("InputPassword"), c.tip);
    }
    EXPECT_EQ(Child("ResetPasswordPage/InputPassword/InputField/Name")->Get<Text>()->text, "新密码");
}

// A registration: the code is requested for the typed phone, the button counts down, and the
// registered user goes on to the login page.
TEST_F(LoginViewTest, ARegistrationRequestsItsCodeCountsDownAndGoesOnToTheLoginPage) {
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(0, "验证码已发送！", "{}"));
    server.Handle("Api/user/Register", ApiServer::Envelope(0, "", kAuthJson));
    server.Handle("Api/user/GetUserProfile", ApiServer::Envelope(0, "", kProfileJson));
    // Registered before the password is typed, so that the check knows it from its first use.
    testing_support::LogSecretsCheck::AddSecret("register-pw-9");
    Go("Register/Button", "RegisterPage");
    Type("InputPhoneNum", "13900000001");
    Tap("InputVerificationCode/GetVerificationCode");
    Frames(1);
    // The lock starts with the press and does not wait for the server: 60S is expected after one
    // frame, before the test waits for the request.
    EXPECT_EQ(CodeButtonText(), "<size=40><color=#FF481F>60S</color></size>");
    EXPECT_FALSE(CodeButtonInteractable());
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/user/ApplySMS").size() == 1; }));
    const auto apply = CallsTo("Api/user/ApplySMS")[0].request;
    // The zone is the page's "+86" without the plus sign. The type differs by page: 0 here, 4 from
    // the reset page and 2 from the bind page.
    EXPECT_EQ(apply.Field("zone"), "86");
    EXPECT_EQ(apply.Field("phone"), "13900000001");
    EXPECT_EQ(apply.Field("type"), "0");
    EXPECT_EQ(apply.Field("channel"), "0");
    Frames(31);  // a second
    EXPECT_EQ(CodeButtonText(), "<size=40><color=#FF481F>59S</color></size>");

    Type("InputVerificationCode", "4321");
    Type("InputPassword", "register-pw-9");
    Tap("Register");

    ASSERT_TRUE(RunUntil([this] {
        // As with a login, the token becomes valid once the registering call is in. The wait ends
        // on the page change, because a registration does not run Success.
        if (!CallsTo("Api/user/Register").empty()) server.SetToken(kToken);
        return view_->CurrentPage() == LoginView::PageType::LoginPage;
    }));
    const auto reg = CallsTo("Api/user/Register")[0].request;
    EXPECT_EQ(reg.Field("phone"), "13900000001");
    EXPECT_EQ(reg.Field("password"), "register-pw-9");
    EXPECT_EQ(reg.Field("sms"), "4321");
    EXPECT_EQ(successes_, 0) << "the user logs in on the login page";

    // A static member holding the time of the press on the unscaled clock, so the end of the lock
    // can be timed from the press itself, however many frames the registration took.
    const float pressed = LoginView::startCountdownTime;
    // The view now shows the login page, but the button of the register page goes on counting.
    // page_ is pointed back at that page to read it.
    page_ = "RegisterPage";
    while (Time::UnscaledTime() - pressed < 59.9f) Frames(1);
    // The label rounds up: 59.9 s after the press about 0.1 s is left and it still says 1S. Five
    // frames later the 60 s are over, the button unlocks and its text offers to fetch a new code.
    EXPECT_EQ(CodeButtonText(), "<size=40><color=#FF481F>1S</color></size>");
    Frames(5);
    EXPECT_EQ(CodeButtonText(), "重新获取验证码");
    EXPECT_TRUE(CodeButtonInteractable());
}

// The lock outlives the screen: a screen opened 20.5 s later starts its code page at 40.
TEST_F(LoginViewTest, AReopenedScreenGoesOnCountingAndASecondPressStartsNothing) {
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(0, "", "{}"));
    Go("ForgetPassword/Button", "ResetPasswordPage");
    Type("InputPhoneNum", "13900000002");
    Button* button = Child("ResetPasswordPage/InputVerificationCode/GetVerificationCode")->Get<Button>();
    // Invoked directly so that the handler runs twice with no frame in between. The second run
    // must be stopped by the lock itself, not by the button's look.
    button->onClick.Invoke();
    button->onClick.Invoke();  // a second press in the same frame, before the lock shows
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/user/ApplySMS").size() == 1; }));
    // Gives a second request time to arrive, had one been sent.
    Frames(30);
    EXPECT_EQ(CallsTo("Api/user/ApplySMS").size(), 1u);
    EXPECT_EQ(CallsTo("Api/user/ApplySMS")[0].request.Field("type"), "4");

    const float pressed = LoginView::startCountdownTime;
    // Closing by hand is counted through CloseManually. The start time is not part of the view and
    // so survives it.
    Click(Child("ResetPasswordPage/Close"));
    Frames(2);
    EXPECT_EQ(leaves_, 1);
    EXPECT_FALSE(view_);
    while (Time::UnscaledTime() - pressed < 20.5f - 10 * kStep) Frames(1);  // Open runs 10 frames
    Open();
    // The code was requested on the reset page, yet the register page of the new screen is locked
    // too: the code pages share one lock.
    Go("Register/Button", "RegisterPage");
    EXPECT_EQ(CodeButtonText(), "<size=40><color=#FF481F>40S</color></size>");
    EXPECT_FALSE(CodeButtonInteractable());
}

TEST_F(LoginViewTest, ARefusedCodeRequestSaysThatTheCodeWasNotSent) {
    // A nonzero envelope code refuses the request. The user then gets the app's own text through
    // OnErrorEvent, whereas a refused login shows the server's message in the tips overlay.
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(1, ""));
    Go("Register/Button", "RegisterPage");
    Type("InputPhoneNum", "13900000003");
    Tap("InputVerificationCode/GetVerificationCode");
    ASSERT_TRUE(RunUntil([this] { return !errors_.empty(); }));
    EXPECT_EQ(errors_.back(), "验证码获取失败！");
}

// Codes sent by the messaging SDK: the result reaches the one screen that asked, never a closed one.
class LoginViewSmsTest : public LoginViewTest {
protected:
    // Set in the constructor so that SetUp already stores it. With EnableSMS on, the code request
    // goes out with channel 4 instead of 0 and the SDK is asked to send the code.
    LoginViewSmsTest() { mobConfig_ = R"({"EnableSMS":true,"EnableLogin":false})"; }
};

TEST_F(LoginViewSmsTest, TheSdkResultReachesTheLiveScreenOnlyAndIsReported) {
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/user/UpdateSMS", ApiServer::Envelope(0, "", "{}"));
    // The scripted failure has to come out in two places: code 3 and "quota" in the UpdateSMS
    // report to the server, and one general error text for the user, without the SDK's wording.
    sdk_->smsAnswer = {false, 3, "quota"};
    Go("Register/Button", "RegisterPage");
    Type("InputPhoneNum", "13900000004");
    Tap("InputVerificationCode/GetVerificationCode");
    ASSERT_TRUE(RunUntil([this] { return !CallsTo("Api/user/UpdateSMS").empty(); }));
    EXPECT_EQ(CallsTo("Api/user/ApplySMS")[0].request.Field("channel"), "4");
    ASSERT_EQ(sdk_->smsRequests, std::vector<std::string>{"86 13900000004"});
    const auto report = CallsTo("Api/user/UpdateSMS")[0].request;
    EXPECT_EQ(report.Field("action"), "3");
    EXPECT_EQ(report.Field("error"), "quota");
    EXPECT_EQ(errors_, std::vector<std::string>{"验证码获取失败！"});

    // A result that comes after the screen has gone reaches nobody.
    Click(Child("RegisterPage/Close"));
    Frames(2);
    ASSERT_FALSE(view_);
    // Asks the SDK with no screen open. smsAnswer still holds the failure, so a handler left
    // behind by the closed view would add a second error and a second report.
    MobHelper::RequestSmsCode("13900000004", "86", "");
    Frames(5);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(CallsTo("Api/user/UpdateSMS").size(), 1u);
}

// The social-platform stand-in authorises; the server does not know the account, so the bind page
// gives it a phone number with a code.
TEST_F(LoginViewTest, ASocialLoginUnknownToTheServerBindsAPhoneAndLogsIn) {
    // A successful reply whose data is null means that the account is unknown. That leads to the
    // bind page instead of a login or an error.
    server.Handle("Api/user/AuthorizedLogin", ApiServer::Envelope(0, "", "null"));
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(0, "", "{}"));
    server.Handle("Api/user/AuthorizedRegister", ApiServer::Envelope(0, "", kAuthJson));
    server.Handle("Api/user/GetUserProfile", ApiServer::Envelope(0, "", kProfileJson));
    sdk_->userInfoAnswers.push_back(
        {platform::MessagingService::State::Success, R"({"openid":"wx-open-7","unionid":"wx-union-7","sex":2})"});
    // The access token comes from here and not from the user information, so the login request
    // below has to combine both answers.
    sdk_->authInfo = R"({"access_token":"wx-token-7"})";
    testing_support::LogSecretsCheck::AddSecret("wx-token-7");
    EXPECT_TRUE(Child("LoginPage/PlatformLogin/Wechat")->ActiveSelf());
    EXPECT_FALSE(Child("LoginPage/PlatformLogin/Facebook")->ActiveSelf());
    Tap("PlatformLogin/Wechat");
    ASSERT_TRUE(RunUntil([this] { return view_->CurrentPage() == LoginView::PageType::BindPhoneNumPage; }));
    const auto login = CallsTo("Api/user/AuthorizedLogin")[0].request;
    EXPECT_EQ(login.Field("plattype"), "22");
    EXPECT_EQ(login.Field("openid"), "wx-open-7");
    EXPECT_EQ(login.Field("accesstoken"), "wx-token-7");
    Frames(45);  // the waiting overlay has faded

    // Set by hand because the view changed the page itself, without Go.
    page_ = "BindPhoneNumPage";
    Type("InputPhoneNum", "13900000005");
    Tap("InputVerificationCode/GetVerificationCode");
    ASSERT_TRUE(RunUntil([this] { return !CallsTo("Api/user/ApplySMS").empty(); }));
    EXPECT_EQ(CallsTo("Api/user/ApplySMS")[0].request.Field("type"), "2");
    Type("InputVerificationCode", "5555");
    Tap("Bind");
    ASSERT_TRUE(RunUntil([this] {
        if (!CallsTo("Api/user/AuthorizedRegister").empty()) server.SetToken(kToken);
        return successes_ > 0;
    }));
    const auto bind = CallsTo("Api/user/AuthorizedRegister")[0].request;
    EXPECT_EQ(bind.Field("openid"), "wx-open-7");
    EXPECT_EQ(bind.Field("unionid"), "wx-union-7");
    // The platform's "sex":2 is sent as gender 0, so the value is converted and not passed
    // through.
    EXPECT_EQ(bind.Field("gender"), "0");
    EXPECT_EQ(bind.Field("phone"), "13900000005");
    EXPECT_EQ(bind.Field("sms"), "5555");
    EXPECT_EQ(bind.Field("password"), "");
    EXPECT_EQ(bind.Field("type"), "1");
    Frames(2);
    EXPECT_FALSE(view_);
    EXPECT_EQ(UserHelper::OpenId, "open-5");
}

// A refused authorisation is reported by the names of the platform's answer, never its values.
TEST_F(LoginViewTest, AFailedAuthorisationIsReportedWithoutTheUsersInformation) {
    server.Handle("Api/FeedBack/LogFeedback", ApiServer::Envelope(0, "", "{}"));
    sdk_->userInfoAnswers.push_back(
        {platform::MessagingService::State::Fail, R"({"openid":"wx-open-8","access_token":"wx-token-8"})"});
    std::vector<std::string> lines;
    Debug::OnLogMessage().Subscribe([&lines](const std::string& line, LogType) { lines.push_back(line); });
    Tap("PlatformLogin/Wechat");
    ASSERT_TRUE(RunUntil([this] { return !CallsTo("Api/FeedBack/LogFeedback").empty(); }));
    std::string sent;
    const auto report = CallsTo("Api/FeedBack/LogFeedback")[0].request;
    // The line break keeps neighbouring fields apart, so that a match cannot be made up from the
    // end of one value and the start of the next.
    for (const auto& field : report.fields) sent += field.value + "\n";
    EXPECT_NE(sent.find("PlatformType=WeChat"), std::string::npos) << sent;
    // The names of the answer's fields may be reported. Their values may appear neither in the
    // request nor in a log line written from here on.
    EXPECT_NE(sent.find("openid"), std::string::npos) << "the answer's keys" << sent;
    for (const char* value : {"wx-open-8", "wx-token-8"}) {
        EXPECT_EQ(sent.find(value), std::string::npos) << value;
        for (const std::string& line : lines) EXPECT_EQ(line.find(value), std::string::npos) << line;
    }
    EXPECT_TRUE(view_) << "the page stays";
}

// Each code page keeps its own calling code, which its code request sends as the zone.
TEST_F(LoginViewTest, ACallingCodeChosenOnAPageGoesWithItsCodeRequestOnly) {
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(0, "", "{}"));
    Go("Register/Button", "RegisterPage");
    const std::string zone = "RegisterPage/InputPhoneNum/InputField/ZoneCode";
    CanvasGroup* list = Child((zone + "/Codes").c_str())->Get<CanvasGroup>();
    EXPECT_EQ(Child((zone + "/Label").c_str())->Get<Text>()->text, "+86");
    Tap("InputPhoneNum/InputField/ZoneCode");
    Frames(2);
    // Two frames in, the list is only partly visible. The second press has to turn the fade round,
    // and five frames later the alpha must be exactly 0, with nothing left of the first fade.
    Tap("InputPhoneNum/InputField/ZoneCode");  // pressed again while it fades in: it closes from there
    Frames(5);
    EXPECT_EQ(list->alpha, 0.0f);
    Tap("InputPhoneNum/InputField/ZoneCode");
    Frames(5);
    ASSERT_EQ(list->alpha, 1.0f);
    const std::string japan = zone + "/Codes/ScrollRect/1";
    EXPECT_EQ(Child((japan + "/LeftText").c_str())->Get<Text>()->text, "日本");
    EXPECT_EQ(Child((japan + "/RightText").c_str())->Get<Text>()->text, "+81");
    Click(Child(japan.c_str()));
    Frames(5);
    EXPECT_EQ(Child((zone + "/Label").c_str())->Get<Text>()->text, "+81");
    EXPECT_EQ(list->alpha, 0.0f) << "the list closes";

    Type("InputPhoneNum", "9012345678");
    Tap("InputVerificationCode/GetVerificationCode");
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/user/ApplySMS").size() == 1; }));
    // The chosen "+81" goes out as "81", again without the plus sign.
    EXPECT_EQ(CallsTo("Api/user/ApplySMS")[0].request.Field("zone"), "81");
    Click(Child("RegisterPage/Close"));
    Frames(2);
    Open();
    Go("ForgetPassword/Button", "ResetPasswordPage");
    EXPECT_EQ(Child("ResetPasswordPage/InputPhoneNum/InputField/ZoneCode/Label")->Get<Text>()->text, "+86")
        << "a new screen starts with no choice";
}

// Builds that accept e-mail addresses: the code pages open on the e-mail method.
class LoginViewEmailTest : public LoginViewTest {
protected:
    // Set in the constructor because SetUp turns it into the build setting before the app starts.
    LoginViewEmailTest() { emailReg_ = true; }
};

TEST_F(LoginViewEmailTest, CodePagesOfferTheEmailMethodAndKeepEachFieldAcrossASwitch) {
    server.Handle("Api/user/ApplySMS", ApiServer::Envelope(0, "", "{}"));
    EXPECT_TRUE(Child("LoginPage/InputAccount")->ActiveSelf());
    EXPECT_FALSE(Child("LoginPage/InputPhoneNum")->ActiveSelf());
    const struct {
        const char* account;
        const char* tip;
    } accounts[] = {{"13900000006", "-"},
                    {"王a1@mail.example.cn", "-"},
                    {"a.b@mail.cn", "账号不正确"},
                    {"a@localhost", "账号不正确"}};
    for (const auto& c : accounts) {
        SCOPED_TRACE(c.account);
        Field("InputAccount")->SetText(c.account);
        EXPECT_EQ(Tip("InputAccount"), c.tip);
    }

    Go("Register/Button", "RegisterPage");
    EXPECT_TRUE(Child("RegisterPage/Methods")->ActiveSelf());
    EXPECT_TRUE(Child("RegisterPage/InputEmail")->ActiveSelf());
    EXPECT_FALSE(Child("RegisterPage/InputPhoneNum")->ActiveSelf());
    Type("InputEmail", "a_b@mail.cn");
    EXPECT_EQ(Tip("InputEmail"), "邮箱地址不正确");
    // The two methods have separate fields, so switching hides one and shows the other without
    // clearing or checking either again. The address and its tip must therefore still be there on
    // the way back.
    Click(Child("RegisterPage/Methods/Mobile"));
    Frames(1);
    EXPECT_TRUE(Child("RegisterPage/InputPhoneNum")->ActiveSelf());
    Tap("Register");
    Frames(1);
    EXPECT_EQ(Tip("InputPhoneNum"), "手机号不能为空") << "the phone method's tips";
    Click(Child("RegisterPage/Methods/Email"));
    Frames(1);
    EXPECT_EQ(Field("InputEmail")->Text(), "a_b@mail.cn") << "the address typed before";
    EXPECT_EQ(Tip("InputEmail"), "邮箱地址不正确") << "and its tip";

    Field("InputEmail")->SetText("ab@mail.cn");
    Tap("InputVerificationCode/GetVerificationCode");
    ASSERT_TRUE(RunUntil([this] { return CallsTo("Api/user/ApplySMS").size() == 1; }));
    // The e-mail method uses the same request as the phone method: the address travels in the
    // phone field, the zone stays empty and channel 5 marks the method.
    const auto apply = CallsTo("Api/user/ApplySMS")[0].request;
    EXPECT_EQ(apply.Field("phone"), "ab@mail.cn");
    EXPECT_EQ(apply.Field("zone"), "");
    EXPECT_EQ(apply.Field("channel"), "5");
}

// A user who leaves the platform's app without answering: the waiting overlay ends 15 s after the app
// is back in the foreground, unless an answer came in between.
TEST_F(LoginViewTest, AnAuthorisationLeftUnansweredEndsItsWaitFifteenSecondsAfterTheAppIsBack) {
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answered" : "left unanswered");
        int ends = 0;
        Subscription counting = EventHelper::OnEndWaitingEvent.Subscribe([&ends](bool, const std::string&) { ++ends; });
        // The app is paused before the tap and resumed two frames later, as when the platform's
        // app takes the foreground. No answer is queued at this point, so the wait stays open.
        Application::SetPaused(true);
        Tap("PlatformLogin/Wechat");
        Frames(2);
        Application::SetPaused(false);
        // The answer comes after the return to the foreground. Even a cancelled authorisation ends
        // the wait, and the 15 s timer must then not end it a second time.
        if (answered) {
            sdk_->userInfoAnswers.push_back({platform::MessagingService::State::Cancel, ""});
            MobHelper::RequestUserInfo(platform::MessagingService::kWeChat);
        }
        // At 30 frames a second this is 14 s, just before the limit; the 2 s that follow pass it.
        // Unanswered, the count goes from 0 to 1 in between; answered, it is 1 from the start and
        // stays there.
        Frames(30 * 14);
        EXPECT_EQ(ends, answered ? 1 : 0) << "before the 15 s";
        Frames(30 * 2);
        EXPECT_EQ(ends, 1) << "one ending either way";
        Frames(45);  // the overlay has faded
    }
}

TEST_F(LoginViewTest, TheClearButtonEmptiesItsFieldAndThePasswordCanBeShown) {
    CanvasGroup* clear = Child("LoginPage/InputPhoneNum/Clear")->Get<CanvasGroup>();
    EXPECT_EQ(clear->alpha, 0.0f) << "hidden while the field is empty";
    Type("InputPhoneNum", "139");
    EXPECT_EQ(clear->alpha, 1.0f);
    // Clearing counts as an edit, so the tip for an empty field comes up although no login was
    // tried.
    Tap("InputPhoneNum/Clear");
    Frames(1);
    EXPECT_EQ(Field("InputPhoneNum")->Text(), "");
    EXPECT_EQ(Tip("InputPhoneNum"), "手机号不能为空");
    EXPECT_EQ(clear->alpha, 0.0f);

    Type("InputPassword", "pw");
    // textComponent holds what is drawn, not the value, so the bullets and the plain text can be
    // told apart here.
    EXPECT_EQ(Field("InputPassword")->textComponent->text, "••");
    Tap("InputPassword/HideAndShow");
    Frames(1);
    EXPECT_EQ(Field("InputPassword")->textComponent->text, "pw");
    EXPECT_TRUE(Child("LoginPage/InputPassword/HideAndShow/Show")->ActiveSelf());
    EXPECT_FALSE(Child("LoginPage/InputPassword/HideAndShow/Hide")->ActiveSelf());
    EXPECT_TRUE(Field("InputPassword")->IsFocused()) << "the field keeps the focus";
    Tap("InputPassword/HideAndShow");
    Frames(1);
    EXPECT_EQ(Field("InputPassword")->textComponent->text, "••");
}

}  // namespace
