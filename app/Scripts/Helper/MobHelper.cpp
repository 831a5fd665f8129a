#include "Helper/MobHelper.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "Helper/ConfigHelper.h"

::AuthDetail MobHelper::AuthDetail;
engine::Ref<platform::MobSDK> MobHelper::mobSDK;
engine::Ref<platform::SMSSDK> MobHelper::smsSDK;
std::optional<Models::MobConfig> MobHelper::mobConfig;

const bool MobHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                             AuthDetail = {};
                                             mobSDK = nullptr;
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
    smsSDK = host->Get<platform::SMSSDK>();
    AuthDetail = {};

    if (ConfigHelper::MobProtocol() == ConfigHelper::Version()) return;
    SubmitPrivacyGrant(true);
    ConfigHelper::SetMobProtocol(ConfigHelper::Version());
}

platform::MobSDK* MobHelper::MobSDK() {
    Init();
    return mobSDK;
}

platform::SMSSDK* MobHelper::SMSSDK() {
    Init();
    return smsSDK;
}

const std::optional<Models::MobConfig>& MobHelper::MobConfig() {
    const std::string& text = ConfigHelper::Content().Basics.MobConfig;
    if (!mobConfig && !text.empty()) {
        if (auto record = engine::json::FromJson<Models::MobConfig>(text)) mobConfig = std::move(record).Value();
    }
    return mobConfig;
}

void MobHelper::SubmitPrivacyGrant(bool granted) {
    if (mobSDK) mobSDK->SubmitPolicyGrantResult(granted);
}
