/*
 * Creates the vendor's SDK object on demand, keeps references to its three components and passes
 * login and text-message requests on to them. The component accessors run Init first, so callers
 * need no set-up call, while SubmitPrivacyGrant uses mobSDK as it stands. A login answer travels
 * from the share component through OnUserInfo as JSON text, which UpdateAuthDetail turns into the
 * fields of AuthDetail.
 */
#include "Helper/MobHelper.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "Helper/ConfigHelper.h"

::AuthDetail MobHelper::AuthDetail;
engine::Ref<platform::MobSDK> MobHelper::mobSDK;
engine::Ref<platform::ShareSDK> MobHelper::shareSDK;
engine::Ref<platform::SMSSDK> MobHelper::smsSDK;
engine::Event<int, platform::MessagingService::State, int, const std::string&> MobHelper::OnUserInfo;
std::string MobHelper::CurrentSMSCode;
std::optional<Models::MobConfig> MobHelper::mobConfig;

const bool MobHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                             AuthDetail = {};
                                             mobSDK = nullptr;
                                             shareSDK = nullptr;
                                             OnUserInfo.Clear();
                                             CurrentSMSCode.clear();
                                             smsSDK = nullptr;
                                             mobConfig.reset();
                                         }),
                                         true);

namespace {
constexpr std::string_view kSDKTemplate = "Other/MobSDK";
}  // namespace

void MobHelper::Init() {
    if (mobSDK) return;
    auto source = engine::Resources::LoadTemplate(kSDKTemplate);
    if (!source) {
        engine::Debug::LogError("The messaging SDK template " + std::string(kSDKTemplate) + " cannot be loaded.");
        return;
    }
    engine::SceneObject* host = engine::Instantiate(*source);
    host->KeepAcrossScenes();
    mobSDK = host->Get<platform::MobSDK>();
    shareSDK = host->Get<platform::ShareSDK>();
    smsSDK = host->Get<platform::SMSSDK>();
    // The component's event is forwarded to the static one, so listeners can subscribe before the
    // SDK object exists and need not know the component.
    if (shareSDK)
        shareSDK->onUserInfo.Subscribe([](int id, platform::MessagingService::State state, int platform,
                                          const std::string& info) { OnUserInfo.Invoke(id, state, platform, info); });
    AuthDetail = {};

    // The stored version is written after the grant is submitted, so a run that ends between the
    // two submits it again. With "1.2" stored and version "1.3" the grant goes out once and "1.3"
    // is stored; later calls return here.
    if (ConfigHelper::MobProtocol() == ConfigHelper::Version()) return;
    SubmitPrivacyGrant(true);
    ConfigHelper::SetMobProtocol(ConfigHelper::Version());
}

platform::MobSDK* MobHelper::MobSDK() {
    Init();
    return mobSDK;
}

platform::ShareSDK* MobHelper::ShareSDK() {
    Init();
    return shareSDK;
}

platform::SMSSDK* MobHelper::SMSSDK() {
    Init();
    return smsSDK;
}

const std::optional<Models::MobConfig>& MobHelper::MobConfig() {
    const std::string& text = ConfigHelper::Content().Basics.MobConfig;
    // A successful parse is kept for later calls. Empty or unreadable text leaves the value unset,
    // so the next call tries again.
    if (!mobConfig && !text.empty()) {
        if (auto record = engine::json::FromJson<Models::MobConfig>(text)) mobConfig = std::move(record).Value();
    }
    return mobConfig;
}

void MobHelper::SubmitPrivacyGrant(bool granted) {
    if (mobSDK) mobSDK->SubmitPolicyGrantResult(granted);
}

bool MobHelper::IsClientInstalled(int platform) {
    platform::ShareSDK* sdk = ShareSDK();
    return sdk && sdk->IsClientInstalled(platform);
}

void MobHelper::RequestUserInfo(int platform) {
    if (platform::ShareSDK* sdk = ShareSDK()) sdk->RequestUserInfo(platform);
}

namespace {

// A value that is not a text reads as empty.
std::string TextAt(const nlohmann::json& object, const nlohmann::json::json_pointer& at) {
    // The whole path is tested first because at() throws on a missing step: "/picture/data/url"
    // without "data" reads as empty.
    const nlohmann::json* value = object.contains(at) ? &object.at(at) : nullptr;
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

nlohmann::json ParseObject(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value. That value, like an array or a
    // number, becomes an empty object, so callers can look up keys without checking.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    return object.is_object() ? object : nlohmann::json::object();
}

}  // namespace

void MobHelper::UpdateAuthDetail(int platform, const std::string& userInfo) {
    using J = nlohmann::json::json_pointer;
    const nlohmann::json info = ParseObject(userInfo);
    // The token comes from the SDK's authorisation record, not from userInfo. As a lambda it asks
    // the SDK just for the two handled platforms.
    const auto accessToken = [platform] {
        platform::ShareSDK* sdk = ShareSDK();
        return sdk ? TextAt(ParseObject(sdk->PlatformAuthInfo(platform)), J("/access_token")) : std::string();
    };
    if (platform == platform::MessagingService::kFacebook) {
        // The answer's single id fills both id fields here, whereas the WeChat branch reads two
        // separate ones.
        AuthDetail.unionid = AuthDetail.platopenid = TextAt(info, J("/id"));
        AuthDetail.platnickname = TextAt(info, J("/name"));
        AuthDetail.platavatar = TextAt(info, J("/picture/data/url"));
        AuthDetail.accesstoken = accessToken();
        AuthDetail.gender = -1;
    } else if (platform == platform::MessagingService::kWeChat) {
        AuthDetail.unionid = TextAt(info, J("/unionid"));
        AuthDetail.platopenid = TextAt(info, J("/openid"));
        AuthDetail.platnickname = TextAt(info, J("/nickname"));
        AuthDetail.platavatar = TextAt(info, J("/headimgurl"));
        AuthDetail.accesstoken = accessToken();
        const nlohmann::json* sex = info.contains("sex") ? &info.at("sex") : nullptr;
        const int code = sex && sex->is_number_integer() ? sex->get<int>() : 0;
        // Code 1 stays 1, code 2 becomes 0 and anything else becomes -1. A "sex" that is missing
        // or sent as text counts as code 0 and so also gives -1.
        AuthDetail.gender = code == 1 ? 1 : code == 2 ? 0 : -1;
    }
}

void MobHelper::RequestSmsCode(const std::string& phone, const std::string& zone, const std::string& templateCode) {
    // Without the component the request is dropped and the caller gets no sign of it.
    if (platform::SMSSDK* sdk = SMSSDK()) sdk->RequestSmsCode(phone, zone, templateCode);
}
