// Login with a social-platform account through the messaging SDK, and the bind page that gives an
// account the server does not know yet a phone number.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "Helper/ConfigHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/MobHelper.h"
#include "Helper/UserHelper.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;
using platform::MessagingService;

namespace {

constexpr const char* kWaiting = "请等待……";
constexpr float kAuthWaitLimit = 15;

// The keys of the platform's answer, without their values: ids and tokens stay out of reports.
std::string KeysOf(const std::string& userInfo) {
    const nlohmann::json info = nlohmann::json::parse(userInfo, nullptr, false);
    nlohmann::json keys = nlohmann::json::array();
    if (info.is_object())
        for (const auto& item : info.items()) keys.push_back(item.key());
    return keys.dump();
}

}  // namespace

bool LoginView::PlatformLoginOffered() {
    const std::optional<Models::MobConfig>& config = MobHelper::MobConfig();
    return config && config->EnableLogin && MobHelper::ShareSDK();
}

void LoginView::FillPlatformRow(Transform* row, bool facebookBySetting) {
    if (!PlatformLoginOffered()) return;
    const struct {
        const char* button;
        int platform;
        bool shown;
    } buttons[] = {
        {"Wechat", MessagingService::kWeChat, MobHelper::IsClientInstalled(MessagingService::kWeChat)},
        {"Facebook", MessagingService::kFacebook,
         MobHelper::IsClientInstalled(MessagingService::kFacebook) ||
             (facebookBySetting && ConfigHelper::AppSetting().FacebookLogin)},
    };
    std::vector<RectTransform*> shown;
    for (const auto& b : buttons) {
        Transform* button = row->Find<Transform>(b.button);
        button->GetSceneObject()->SetActive(b.shown);
        button->GetSceneObject()->Get<Button>()->onClick.Subscribe(
            [this, platform = b.platform] { AuthorizedLogin(platform); });
        if (b.shown) shown.push_back(static_cast<RectTransform*>(button));
    }
    // The buttons shown sit side by side, centred in the row.
    constexpr float kPitch = 460;
    for (size_t i = 0; i < shown.size(); ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * kPitch;
        shown[i]->SetAnchoredPosition({x, shown[i]->AnchoredPosition().y});
    }
}

void LoginView::AuthorizedLogin(int platform) {
    EventHelper::StartWaitingHandle(kWaiting);
    authWaiting = true;
    MobHelper::RequestUserInfo(platform);
    MobHelper::AuthDetail.plattype = platform;
}

void LoginView::OnGetUserInfoResultHandler(int, MessagingService::State state, int platform,
                                           const std::string& userInfo) {
    authWaiting = false;
    switch (state) {
        case MessagingService::State::Cancel: EventHelper::EndWaitingHandle(true, ""); break;
        case MessagingService::State::Fail:
            EventHelper::EndWaitingHandle(true, "授权失败！");
            FeedbackHelper::ReportLogWithDetail(std::string("第三方授权失败！PlatformType=") +
                                                    (platform == MessagingService::kFacebook ? "Facebook" : "WeChat"),
                                                KeysOf(userInfo));
            break;
        case MessagingService::State::Success: {
            const nlohmann::json info = nlohmann::json::parse(userInfo, nullptr, false);
            if (!info.is_object() || info.empty()) {
                EventHelper::EndWaitingHandle(true, "获取授权信息失败！");
                break;
            }
            MobHelper::UpdateAuthDetail(platform, userInfo);
            UserHelper::AuthorizedLogin(platform, MobHelper::AuthDetail.platopenid, MobHelper::AuthDetail.accesstoken,
                                        [view = Ref<LoginView>(this)](HTTPStatus status) {
                                            if (view) view->AuthorizedLoginAnswered(status);
                                            EventHelper::EndWaitingHandle(false, "");
                                        });
            break;
        }
    }
}

void LoginView::AuthorizedLoginAnswered(HTTPStatus status) {
    if (status == HTTPStatus::Unregistered)
        BindPhoneNumPage();
    else
        LoggedIn(status);
}

Routine LoginView::CheckAuthWaiting() {
    if (!authWaiting) co_return;
    co_await WaitSeconds{kAuthWaitLimit};
    if (!authWaiting) co_return;
    authWaiting = false;
    EventHelper::EndWaitingHandle(false, "");
}

void LoginView::SubmitBind() {
    Page& page = PageOf(PageType::BindPhoneNumPage);
    if (!CodePageReady(page)) return;
    const ::AuthDetail& detail = MobHelper::AuthDetail;
    UserHelper::AuthorizedRegister(detail.plattype, detail.platopenid, detail.unionid, "", {}, detail.gender,
                                   detail.accesstoken, AccountInUse(page).input->Text(), "", page.code.input->Text(), 1,
                                   [view = Ref<LoginView>(this)](HTTPStatus status) {
                                       if (view) view->LoggedIn(status);
                                   });
}
