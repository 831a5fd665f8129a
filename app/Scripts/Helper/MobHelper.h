// Host of the messaging vendor SDK: its object is made from "Other/MobSDK" on first use and kept
// for the whole run; the user's privacy consent is submitted to the SDK once per app version.
#pragma once

#include <optional>

#include "engine/Object.h"
#include "platform/MessagingSDK.h"
#include "Web/Models/AuthDetail.h"
#include "Web/Models/MobConfig.h"

class MobHelper {
public:
    MobHelper() = delete;

    // Creates the SDK object unless its base component still exists.
    static void Init();
    static platform::MobSDK* MobSDK();
    // None when the SDK template has no text-message component.
    static platform::SMSSDK* SMSSDK();
    // Parsed from the web configuration once its text is there; none while the text is empty.
    static const std::optional<Models::MobConfig>& MobConfig();
    static void SubmitPrivacyGrant(bool granted);

    // The platform-login record of the login in progress; a new one with every SDK object.
    static ::AuthDetail AuthDetail;

private:
    static engine::Ref<platform::MobSDK> mobSDK;
    static engine::Ref<platform::SMSSDK> smsSDK;
    static std::optional<Models::MobConfig> mobConfig;
    static const bool resetRegistered;
};
