#include <gtest/gtest.h>

#include <string>

#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Text.h"
#include "Helper/UserHelper.h"
#include "support/ContentFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/InfoTipsView.h"
#include "Views/Login/LoginView.h"

using namespace engine;
using testing_support::ApiServer;

namespace {

constexpr const char* kToken = "tok-login-5";
constexpr const char* kAuthJson = R"({"Token":"tok-login-5","OpenId":"open-5","Name":"小王","EntAlias":""})";
constexpr const char* kProfileJson =
    R"({"Name":"小王","Phone":"13800000000","Email":"","Avatar":"","Gender":1,"Details":"","CertifiedCars":[],"OwnedCars":[],"FollowingCars":[]})";

// The login page over a logged-out app, with the app's message overlay, against a loopback server.
class LoginViewTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Start();
        UserHelper::Init();
        tips_ = Instantiate(*Resources::LoadTemplate("UI/InfoTipsView"), canvas_->GetTransform())->Get<InfoTipsView>();
        view_ = UIManager::Show<LoginView>();
        ASSERT_TRUE(view_);
        view_->Success = [this] { ++successes_; };
        Frames(1);
    }
    SceneObject* Child(const char* path) const { return view_->GetTransform()->Find(path)->GetSceneObject(); }
    InputField* Field(const char* block) const {
        return Child((std::string("LoginPage/") + block + "/InputField").c_str())->Get<InputField>();
    }
    // The error line's text, or "-" while it is hidden.
    std::string Tip(const char* block) const {
        SceneObject* line = Child((std::string("LoginPage/") + block + "/ErrorMessage").c_str());
        return line->ActiveSelf() ? line->Get<Text>()->text : "-";
    }
    // Taps the field and types, as the keyboard does.
    void Type(const char* block, const std::string& text) {
        Click(Field(block)->GetSceneObject());
        Input::TypeText(text);
        Frames(1);
    }
    void TapLogin() { Click(Child("LoginPage/Login")); }
    size_t LoginCalls() const {
        size_t count = 0;
        for (const auto& call : server.Calls()) count += call.request.path == "/Api/user/Login" ? 1 : 0;
        return count;
    }

    Ref<LoginView> view_;
    InfoTipsView* tips_ = nullptr;
    int successes_ = 0;
};

TEST_F(LoginViewTest, FieldsThatAreNotReadyShowTheirTipsAndNothingIsSent) {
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
        Field("InputPhoneNum")->SetText("");
        Field("InputPassword")->SetText("");
        if (*c.phone) Type("InputPhoneNum", c.phone);
        if (*c.password) Type("InputPassword", c.password);
        TapLogin();
        Frames(2);
        EXPECT_EQ(Tip("InputPhoneNum"), c.phoneTip);
        EXPECT_EQ(Tip("InputPassword"), c.passwordTip);
        EXPECT_EQ(LoginCalls(), 0u);
    }
    Type("InputPhoneNum", "1");
    EXPECT_EQ(Tip("InputPhoneNum"), "-") << "typing hides the tip";
}

// The form goes off with a tap on the "Login" button or with Return in the password field.
class LoginSubmitted : public LoginViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LoginSubmitted, ALoginTypedAndSubmittedRunsSuccessAndCloses) {
    server.Handle("Api/user/Login", ApiServer::Envelope(0, "", kAuthJson));
    server.Handle("Api/user/GetUserProfile", ApiServer::Envelope(0, "", kProfileJson));
    Type("InputPhoneNum", "13800000000");
    Type("InputPassword", "secret-1");
    EXPECT_EQ(Field("InputPassword")->textComponent->text, "••••••••") << "the password is masked";
    if (GetParam()) {
        Input::PressKey(Key::Return);
        Frames(1);
        Input::ReleaseKey(Key::Return);
    } else {
        TapLogin();
    }
    ASSERT_TRUE(RunUntil([this] {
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
    EXPECT_EQ(calls[0].request.Field("sms"), "");
}

INSTANTIATE_TEST_SUITE_P(By, LoginSubmitted, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReturnKey" : "LoginButton"; });

TEST_F(LoginViewTest, ARefusedLoginShowsTheServersTipsAndKeepsThePage) {
    server.Handle("Api/user/Login", ApiServer::Envelope(1, "密码错误"));
    Type("InputPhoneNum", "13800000000");
    Type("InputPassword", "wrong");
    TapLogin();
    ASSERT_TRUE(RunUntil([this] { return tips_->titleText->text == "密码错误"; }));
    Frames(5);
    EXPECT_EQ(successes_, 0);
    ASSERT_TRUE(view_);
    EXPECT_EQ(Field("InputPhoneNum")->Text(), "13800000000");
    EXPECT_EQ(UserHelper::OpenId, "");
}

}  // namespace
