// The code pages' get-code buttons: the request, the once-per-second countdown of the button's
// lock, and the SMS SDK's results.
#include <string>

#include "engine/Time.h"
#include "Helper/MobHelper.h"
#include "Helper/UserHelper.h"
#include "Views/Login/LoginTexts.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;
namespace texts = login_texts;

float LoginView::startCountdownTime = 0;

namespace {
constexpr const char* kCodeFailed = "验证码获取失败！";
const bool countdownResetRegistered = (Engine::AddResetHook([] { LoginView::startCountdownTime = 0; }), true);
}  // namespace

SMSType LoginView::PurposeOf(PageType type) const {
    switch (type) {
        case PageType::ResetPasswordPage: return SMSType::ModifyPassword;
        case PageType::BindPhoneNumPage: return SMSType::RegisterBinding;
        default: return SMSType::Register;
    }
}

void LoginView::ResumeCountdown(Page& page) {
    if (startCountdownTime <= 0) return;
    const float elapsed = Time::UnscaledTime() - startCountdownTime;
    if (elapsed > countdown) return;
    StartCountdown(page, countdown - static_cast<int>(elapsed));
}

void LoginView::PressGetVerificationCode(Page& page) {
    // A second press while the lock runs (before the button shows it) starts nothing.
    if (page.countdownRoutine.IsRunning()) return;
    Field& account = AccountInUse(page);
    if (account.empty) {
        ShowTip(account, texts::phoneNumEmpty.Text());
        return;
    }
    startCountdownTime = Time::UnscaledTime();
    StartCountdown(page, countdown);
    const PageType type = currentPage;
    SMSChannel channel = SMSChannel::Email;
    currentZoneCode.clear();
    if (!page.useEmail) {
        currentZoneCode = page.zoneIndex >= 0 ? zonesData[static_cast<size_t>(page.zoneIndex)].zone : "86";
        channel = UserHelper::SmsSendChannel();
    }
    currentSMSType = static_cast<int>(PurposeOf(type));
    currentPhoneNum = account.input->Text();
    APIHelper::ApplySMS(currentZoneCode, currentPhoneNum, currentSMSType, static_cast<int>(channel),
                        [view = Ref<LoginView>(this), channel](std::optional<Models::Empty>, HTTPStatus status) {
                            if (!view) return;
                            if (status != HTTPStatus::OK) {
                                // The server client shows the server's reason; this says what failed.
                                EventHelper::ErrorHandle(-1, kCodeFailed);
                            } else if (channel == SMSChannel::MobAPP) {
                                MobHelper::RequestSmsCode(view->currentPhoneNum, view->currentZoneCode,
                                                          MobHelper::CurrentSMSCode);
                            }
                        });
}

void LoginView::StartCountdown(Page& page, int seconds) {
    page.getCode->interactable = false;
    page.countdownRoutine = StartCoroutine(Countdown(seconds, &page));
}

Routine LoginView::Countdown(int seconds, Page* page) {
    // Each step is due a whole second after the first, so that frame lengths do not add up.
    const float begin = Time::UnscaledTime();
    for (int step = 1; seconds > 0; ++step) {
        page->getCodeText->text = "<size=40><color=#FF481F>" + std::to_string(seconds) + "S</color></size>";
        --seconds;
        co_await WaitUntil{[begin, step] { return Time::UnscaledTime() - begin >= static_cast<float>(step); }};
    }
    page->getCode->interactable = true;
    page->getCodeText->text = texts::getCodeAgain.Text();
}

void LoginView::onComplete(int, const std::string&) {
    APIHelper::UpdateSMS(currentPhoneNum, currentSMSType, 0, "", nullptr);
}

void LoginView::onError(int action, const std::string& response) {
    EventHelper::ErrorHandle(-1, kCodeFailed);
    APIHelper::UpdateSMS(currentPhoneNum, currentSMSType, action, response, nullptr);
}
