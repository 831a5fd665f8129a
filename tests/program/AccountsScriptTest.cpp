// Accounts through the real program (16:9, the social login at 4:3) against the built devserver: registration with the code the
// devserver printed, the password login, the reset by code and the social-platform login that binds a
// phone, with the messages of a wrong code, an expired code and a wrong password. Each run is a new
// device from its first start (there is no logout screen yet): the vehicles view's follow button asks
// a signed-out user to log in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "FirstStartSteps.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UserHelper.h"
#include "platform/MessagingSDK.h"
#include "ProgramRun.h"
#include "support/ContentFixture.h"
#include "Web/Helper/APIHelper.h"

using testing_support::DevServerProcess;
using testing_support::ProgramRun;

namespace {

// Has no slash at its end, because Run puts it in place of the "S" alone and keeps the slash that
// follows.
constexpr const char* kScreen = "UICanvas/Views/VehiclesView(Clone)/LoginView(Clone)";

// From the home view through the catalogue's first brand to the login screen's main page.
constexpr const char* kHomeToTheLogin = R"(tap UICanvas/Views/HomeView(Clone)/Menu/VehicleBrands
until-view VehicleBrandsView 60
tap UICanvas/Views/VehicleBrandsView(Clone)/Content/AllBrands/Content/0
until-view VehiclesView 60
wait 2                                 # the bottom bar slides in
tap UICanvas/Views/VehiclesView(Clone)/CarDetails/CaringBtn
wait 0.5                               # the main page fades in
)";

// Gives each test its own devserver process and the means to play a login script in the program.
// The tests check the outcome twice: in the program through the script's own expectations, and on
// the server through a direct login from the test process.
class AccountsScriptTest : public testing_support::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The server is built here and not in a constructor because its folder and log lie under
        // root_, which the base SetUp comes before. The flag is needed by the reset test, which
        // calls AddFault.
        server_.emplace(root_ / "server", root_ / "server.log", std::vector<std::string>{"--faults-enabled"});
    }
    // The steps after the way to the login, with "S/" standing for the login screen's path; a new
    // device each time. Fails the test unless the run ends well.
    void Run(const std::string& name, std::string steps, const std::vector<std::string>& options = {}) {
        // Replaces one character, so "tap S/MainPage/Login" becomes "tap
        // UICanvas/.../LoginView(Clone)/MainPage/Login". The inserted path has no "S/" of its own,
        // so searching again from the same place ends. Steps must not contain "S/" in another
        // sense, as it would be replaced too.
        for (size_t at = steps.find("S/"); at != std::string::npos; at = steps.find("S/", at))
            steps.replace(at, 1, kScreen);
        // Relative names in the steps count from this folder: KeepTheShots looks for the
        // screenshots here, and "../server.log" is the log file named in SetUp.
        const auto run = root_ / "run";
        std::filesystem::create_directories(run);
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the program starts.
        std::ofstream(run / (name + ".txt"))
            << testing_support::kAgreement << testing_support::kStartupPagesToHome << kHomeToTheLogin << steps;
        // The data and cache folders carry the run's name. Two runs in one test need different
        // names, or the second would find the first one's data and not start as a new device.
        const auto device = root_ / ("device-" + name);
        std::vector<std::string> args = {"--script",      (run / (name + ".txt")).string(),
                                         "--data-dir",    (device / "data").string(),
                                         "--cache-dir",   (device / "cache").string(),
                                         "--server",      server_->Address(),
                                         "--mall-server", server_->MallAddress()};
        args.insert(args.end(), options.begin(), options.end());
        const ProgramRun program = testing_support::RunQuillane(args, run);
        // A failed assertion leaves Run alone, not the test that called it, so the test still goes
        // on to its own checks.
        ASSERT_EQ(program.status, 0) << program.err << server_->Log();
    }
    // Logs in with the test's own helpers; the status of the login.
    HTTPStatus LoginOnTheServer(const std::string& phone, const std::string& password) {
        // This sets up the helpers inside the test process, apart from the program's data folder,
        // so the login tests what the server holds and not what the program stored.
        ConfigHelper::Init();
        APIHelper::Init(server_->Address(), server_->MallAddress(), storageKey_, "device-accounts-check");
        std::optional<HTTPStatus> status;
        UserHelper::Login(phone, password, "", [&status](HTTPStatus s) { status = s; });
        // The answer comes through a callback, so RunUntil keeps going until status is set. If it
        // never is, the check fails and the caller gets Abort, which differs from OK.
        EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
        return status.value_or(HTTPStatus::Abort);
    }
    // Each screenshot was written and, with QUILLANE_DOCS_DIR set, goes to that folder.
    void KeepTheShots(const std::vector<std::string>& shots) const {
        for (const std::string& shot : shots) {
            const auto file = root_ / "run" / shot;
            // The first missing picture ends the loop, so the copy below is not tried on a file
            // that does not exist.
            ASSERT_TRUE(std::filesystem::exists(file)) << shot;
            if (const char* docs = std::getenv("QUILLANE_DOCS_DIR"))
                std::filesystem::copy_file(file, std::filesystem::path(docs) / shot,
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    std::optional<DevServerProcess> server_;
};

TEST_F(AccountsScriptTest, ANewUserRegistersWithThePrintedCodeAndLogsInWithThePassword) {
    // The wrong entries, "1" for the code and "x" for the password, are one character long, so a
    // single Backspace empties the field before the right text is typed. A longer wrong entry
    // would need more of them.
    Run("register", R"(screenshot accounts-main.png
tap S/MainPage/Register
tap S/RegisterPage/InputPhoneNum/InputField/ZoneCode
wait 0.5
screenshot accounts-calling-codes.png
tap S/RegisterPage/InputPhoneNum/InputField/ZoneCode/Codes/ScrollRect/0
wait 0.5
tap S/RegisterPage/InputPhoneNum/InputField
type 13900000021
tap S/RegisterPage/InputVerificationCode/GetVerificationCode
wait 3                                 # the request's toast has gone
tap S/RegisterPage/InputVerificationCode/InputField
type 1
tap S/RegisterPage/InputPassword/InputField
type first-pass-1
tap S/RegisterPage/Register
wait 0.8
screenshot accounts-register-wrong-code.png
tap S/RegisterPage/InputVerificationCode/InputField
key Backspace
type-code ../server.log
screenshot accounts-register.png
tap S/RegisterPage/Register
wait 2                                 # registered: on to the login page
tap S/LoginPage/InputPhoneNum/InputField
type 13900000021
tap S/LoginPage/InputPassword/InputField
type x
tap S/LoginPage/Login
wait 0.8
screenshot accounts-login-wrong-password.png
tap S/LoginPage/InputPassword/InputField
key Backspace
type first-pass-1
screenshot accounts-login.png
tap S/LoginPage/Login
wait 2
expect-view VehiclesView
expect-stored auth
)");
    // The program typed the code out of this log, and the number in the line shows that the code
    // was asked for the phone entered on the register page.
    EXPECT_NE(server_->Log().find("verification code for 13900000021"), std::string::npos);
    EXPECT_EQ(LoginOnTheServer("13900000021", "first-pass-1"), HTTPStatus::OK);
    KeepTheShots({"accounts-main.png", "accounts-calling-codes.png", "accounts-register-wrong-code.png",
                  "accounts-register.png", "accounts-login-wrong-password.png", "accounts-login.png"});
}

TEST_F(AccountsScriptTest, AForgottenPasswordIsResetByCodeAndAnExpiredCodeIsRefused) {
    // The account goes into the data folder that the running server_ was given, so the reset has
    // an old password to replace. A failure here ends the test, since the scripts depend on the
    // account.
    const ProgramRun added = testing_support::RunDevServer(
        {"--data", (root_ / "server").string(), "--add-account", "13900000022"}, "old-pass-1\n", root_ / "add");
    ASSERT_EQ(added.status, 0) << added.err;
    // Shared by both runs and stops just before the ResetPassword tap, so that each run can take
    // its own pictures around that tap.
    const std::string toTheReset = R"(tap S/MainPage/Login
tap S/LoginPage/ForgetPassword/Button
tap S/ResetPasswordPage/InputPhoneNum/InputField
type 13900000022
tap S/ResetPasswordPage/InputVerificationCode/GetVerificationCode
wait 3                                 # the request's toast has gone
tap S/ResetPasswordPage/InputVerificationCode/InputField
type-code ../server.log
tap S/ResetPasswordPage/InputPassword/InputField
type new-pass-2
)";
    // With a count of 1 the fault is meant for the single ModifyPassword request of
    // "reset-expired". It must be added before that run, and the "reset" run then sends its
    // request with no fault left.
    ASSERT_TRUE(server_->AddFault(R"({"path":"Api/user/ModifyPassword","kind":"expire-codes","count":1})"));
    Run("reset-expired", toTheReset + R"(tap S/ResetPasswordPage/ResetPassword
wait 0.8
screenshot accounts-reset-expired-code.png
expect-view VehiclesView
)");
    // A different name means a new device, so the same way from the first start to the reset page
    // works again.
    Run("reset", toTheReset + R"(screenshot accounts-reset.png
tap S/ResetPasswordPage/ResetPassword
wait 2                                 # reset: on to the login page
tap S/LoginPage/InputPhoneNum/InputField
type 13900000022
tap S/LoginPage/InputPassword/InputField
type new-pass-2
tap S/LoginPage/Login
wait 2
expect-stored auth
)");
    // Both halves are needed: the refused old password shows that the reset replaced it, and the
    // accepted new one shows what it was replaced with.
    EXPECT_NE(LoginOnTheServer("13900000022", "old-pass-1"), HTTPStatus::OK);
    EXPECT_EQ(LoginOnTheServer("13900000022", "new-pass-2"), HTTPStatus::OK);
    KeepTheShots({"accounts-reset-expired-code.png", "accounts-reset.png"});
}

TEST_F(AccountsScriptTest, ASocialLoginBindsAPhoneAndIsKnownFromThenOn) {
    Run("bind", R"(tap S/MainPage/Login
wait 0.5                               # the login page fades in
screenshot accounts-login-platform-4x3.png
tap S/LoginPage/PlatformLogin/Wechat
wait 1.5                               # the stand-in answers, the devserver does not know the user
tap S/BindPhoneNumPage/InputPhoneNum/InputField
type 13900000023
tap S/BindPhoneNumPage/InputVerificationCode/GetVerificationCode
wait 3                                 # the request's toast has gone
tap S/BindPhoneNumPage/InputVerificationCode/InputField
type-code ../server.log
screenshot accounts-bind-4x3.png
tap S/BindPhoneNumPage/Bind
wait 2
expect-view VehiclesView
expect-stored auth
)",
        {"--window-size", "1024x768"});
    // The devserver now logs the platform identity in without a binding.
    ConfigHelper::Init();
    // The same setup as in LoginOnTheServer, repeated because this login goes by platform identity
    // and not by phone and password.
    APIHelper::Init(server_->Address(), server_->MallAddress(), storageKey_, "device-accounts-check");
    std::optional<HTTPStatus> status;
    // Uses the desktop messaging service's own identity constant and passes no phone number, so OK
    // means that the server found the binding made in the run above.
    UserHelper::AuthorizedLogin(platform::MessagingService::kWeChat, platform::DesktopMessagingService::kOpenId, "any",
                                [&status](HTTPStatus s) { status = s; });
    ASSERT_TRUE(RunUntil([&status] { return status.has_value(); }));
    EXPECT_EQ(status, HTTPStatus::OK);
    KeepTheShots({"accounts-login-platform-4x3.png", "accounts-bind-4x3.png"});
}

}  // namespace
