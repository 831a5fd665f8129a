// Host of the messaging vendor SDK: its object is made from "Other/MobSDK" on first use and kept
// for the whole run; the user's privacy consent is submitted to the SDK once per app version.
#pragma once

#include <optional>
#include <string>

#include "engine/Event.h"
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
    // None when the SDK template has no share and platform-login component.
    static platform::ShareSDK* ShareSDK();
    // None when the SDK template has no text-message component.
    static platform::SMSSDK* SMSSDK();
    // Parsed from the web configuration once its text is there; none while the text is empty.
    static const std::optional<Models::MobConfig>& MobConfig();
    static void SubmitPrivacyGrant(bool granted);

    // --- platform login (through the share component; false or nothing without it)
    static bool IsClientInstalled(int platform);
    // The answer arrives as OnUserInfo in a later frame.
    static void RequestUserInfo(int platform);
    // (request id, state, platform, the user's information as a JSON object text)
    static engine::Event<int, platform::MessagingService::State, int, const std::string&> OnUserInfo;
    // Fills AuthDetail from a WeChat or Facebook answer; other platforms leave it unchanged.
    static void UpdateAuthDetail(int platform, const std::string& userInfo);

    // --- text-message codes: the outcome reaches the SMS component's handler
    static void RequestSmsCode(const std::string& phone, const std::string& zone, const std::string& templateCode);
    // The template code of code requests; nothing sets it.
    static std::string CurrentSMSCode;

    // The platform-login record of the login in progress; a new one with every SDK object.
    static ::AuthDetail AuthDetail;

private:
    static engine::Ref<platform::MobSDK> mobSDK;
    static engine::Ref<platform::ShareSDK> shareSDK;
    static engine::Ref<platform::SMSSDK> smsSDK;
    static std::optional<Models::MobConfig> mobConfig;
    static const bool resetRegistered;
};
