/*
 * Checks how the devserver guards accounts: reset codes, guess limits, session lifetimes and
 * logins through another platform. Codes, accounts and sessions are put straight into the server's
 * database through the fixture's store, and the calls under test then go over HTTP. Time passes
 * only when a test adds to now_, which the server and the store both read, so limits are hit to
 * the second without waiting.
 */
#include <string>

#include "ServerFixture.h"

namespace {

using testing_support::ServerFixture;

class DevServerAccountsTest : public ServerFixture {
protected:
    // The password reset of the login screen: phone, new password and the reset code.
    testing_support::EnvelopeReply Reset(const std::string& phone, const std::string& code) const {
        return Call("Api/user/ModifyPassword", {{"phone", phone}, {"newpassword", "new-password-1"}, {"sms", code}});
    }
    // The kind of code the store issues for a reset; the binding test below asks for kind 2
    // instead.
    static constexpr int kReset = 4;
};

TEST_F(DevServerAccountsTest, AResetCodeWorksOnceAndOnlyWithinItsLifetime) {
    Start();
    const std::string phone = "13900000001";
    Store().CreateAccount(phone, "old-password-1");
    const std::string stale = Store().IssueCode(phone, kReset);
    // One second past the lifetime, so the code was right when issued and only its age can refuse
    // it.
    now_ += devserver::Lifetimes{}.code + 1;
    EXPECT_EQ(Reset(phone, stale).tips, "验证码已过期，请重新获取！");
    EXPECT_FALSE(Store().CheckPassword(phone, "new-password-1"));

    const std::string fresh = Store().IssueCode(phone, kReset);
    // One second short of the lifetime, counted from the fresh code's issue and not from the stale
    // one's.
    now_ += devserver::Lifetimes{}.code - 1;
    EXPECT_EQ(Reset(phone, fresh).code, 0);
    EXPECT_TRUE(Store().CheckPassword(phone, "new-password-1"));
    EXPECT_EQ(Reset(phone, fresh).tips, "验证码错误！") << "a code is used once";
}

TEST_F(DevServerAccountsTest, WrongGuessesAreLimitedPerPhoneAndPerClientForAnHour) {
    Start();
    const std::string target = "13900000002";
    Store().CreateAccount(target, "old-password-1");
    const std::string code = Store().IssueCode(target, kReset);
    // Has to differ from the issued code, or the first guess would succeed: with code 000000 the
    // guess is 000001, otherwise 000000.
    const std::string wrong = code == "000000" ? "000001" : "000000";
    for (int i = 0; i < devserver::GuessLimits::kMissesPerPhone; ++i)
        ASSERT_EQ(Reset(target, wrong).tips, "验证码错误！") << i;
    EXPECT_EQ(Reset(target, code).tips, "验证码错误次数过多，请稍后再试！")
        << "the right code is refused once the phone's guesses are spent";
    EXPECT_FALSE(Store().CheckPassword(target, "new-password-1"));

    // The same client on other phones: each miss counts for the client too.
    const std::string other = "13900000003";
    Store().CreateAccount(other, "old-password-1");
    const std::string otherCode = Store().IssueCode(other, kReset);
    // Starts at kMissesPerPhone because the first phone already cost this client that many misses.
    // Each pass uses a new phone, so no phone reaches its own limit. The refused call above must
    // not count as a miss, or the last pass here would already get the other tip.
    for (int i = devserver::GuessLimits::kMissesPerPhone; i < devserver::GuessLimits::kMissesPerClient; ++i)
        ASSERT_EQ(Reset("1391000" + std::to_string(1000 + i), wrong).tips, "验证码错误！") << i;
    EXPECT_EQ(Reset(other, otherCode).tips, "验证码错误次数过多，请稍后再试！") << "the client's guesses are spent";

    // An hour after the misses both may try again, with codes of that time.
    now_ += devserver::GuessLimits::kWindowSeconds;
    EXPECT_EQ(Reset(other, Store().IssueCode(other, kReset)).code, 0);
    EXPECT_EQ(Reset(target, Store().IssueCode(target, kReset)).code, 0);
    EXPECT_TRUE(Store().CheckPassword(target, "new-password-1"));
}

TEST_F(DevServerAccountsTest, ASessionEndsWhenItsConfiguredLifetimeHasPassed) {
    devserver::Options options = Defaults();
    // Only the server gets this lifetime. SessionFor opens the session through the fixture's
    // store, which keeps the default lifetimes, so the server must apply its own setting to it.
    options.lifetimes.session = 3600;
    Start(options);
    const std::string token = SessionFor("13900000004");
    // At exactly 3600 seconds the session still holds; at 3601 it has ended. The successful call
    // in between must not extend it.
    now_ += 3600;
    EXPECT_EQ(Call("Api/Plans/GetPlans", {}, token).code, 0);
    now_ += 1;
    const testing_support::EnvelopeReply expired = Call("Api/Plans/GetPlans", {}, token);
    EXPECT_EQ(expired.code, -1);
    EXPECT_EQ(expired.tips, "登录已过期，请重新登录！");
}

}  // namespace

// A platform identity is unknown until a phone is bound to it with a code; then it logs in.
TEST_F(DevServerAccountsTest, APlatformIdentityLogsInOnceAPhoneIsBoundToIt) {
    Start();
    const std::string phone = "13900000004";
    const ServerFixture::Fields login{{"plattype", "22"}, {"openid", "wx-open-4"}, {"accesstoken", "wx-token-4"}};
    const testing_support::EnvelopeReply unknown = Call("Api/user/AuthorizedLogin", login);
    EXPECT_EQ(unknown.code, 0);
    EXPECT_TRUE(unknown.data.is_null()) << "no account yet";

    const std::string code = Store().IssueCode(phone, 2);
    ServerFixture::Fields bind = login;
    // No account was created for this phone, so the call has to succeed for a number the store has
    // not seen.
    bind.insert(bind.end(), {{"phone", phone}, {"sms", code}, {"type", "1"}});
    const testing_support::EnvelopeReply bound = Call("Api/user/AuthorizedRegister", bind);
    ASSERT_EQ(bound.code, 0) << bound.tips;
    const testing_support::EnvelopeReply again = Call("Api/user/AuthorizedLogin", login);
    ASSERT_EQ(again.code, 0);
    EXPECT_EQ(again.data.value("OpenId", ""), bound.data.value("OpenId", "")) << "the bound account";
    EXPECT_FALSE(again.data.value("Token", "").empty()) << again.data.dump();
    EXPECT_TRUE(Call("Api/user/AuthorizedLogin", {{"plattype", "10"}, {"openid", "wx-open-4"}}).data.is_null())
        << "an identity is one platform's";
    // The code is newly issued, so the refusal cannot be blamed on a used one; what the call lacks
    // is plattype and openid.
    EXPECT_NE(Call("Api/user/AuthorizedRegister", {{"phone", phone}, {"sms", Store().IssueCode(phone, 2)}}).code, 0)
        << "a binding needs the platform's open id";
}
