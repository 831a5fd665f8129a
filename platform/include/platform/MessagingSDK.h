// The mobile messaging vendor SDK: its components on the SDK object ("Other/MobSDK") and the vendor
// service they talk to. The desktop service has no vendor behind it; the recording one is the test double.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace platform {

class MessagingService {
public:
    virtual ~MessagingService() = default;

    // The service in use: the desktop one unless a test installed another; the engine reset restores it.
    static MessagingService& Current();
    static void SetCurrent(std::unique_ptr<MessagingService> service);

    // The vendor's numbers of the social platforms and of an answer's state.
    static constexpr int kFacebook = 10;
    static constexpr int kWeChat = 22;
    enum class State { Success = 1, Fail = 2, Cancel = 3 };
    // A platform's answer to an authorisation: the user's information as a JSON object text.
    struct UserInfoAnswer {
        State state = State::Fail;
        std::string userInfo;
    };
    // The vendor's answer to a text-message code request.
    struct SmsAnswer {
        bool sent = false;
        int action = 0;
        std::string response;
    };

    // Reports the user's answer to the vendor's privacy policy.
    virtual void SubmitPrivacyGrant(bool granted) = 0;
    virtual bool IsClientInstalled(int platform) = 0;
    // Authorises with the platform and fetches the user's information; the stored authorisation
    // (AuthInfo) holds the platform's access token afterwards. None: the user never answered.
    virtual std::optional<UserInfoAnswer> Authorize(int platform) = 0;
    // The stored authorisation of the platform as a JSON object text ("access_token"); "{}" before one.
    virtual std::string AuthInfo(int platform) = 0;
    virtual SmsAnswer SendSmsCode(const std::string& phone, const std::string& zone,
                                  const std::string& templateCode) = 0;
};

// No vendor behind it: the desktop has a WeChat client whose user always grants the login, and no
// text-message service. The access token of each authorisation is new and random.
class DesktopMessagingService : public MessagingService {
public:
    static constexpr const char* kOpenId = "desktop-wechat-user";
    void SubmitPrivacyGrant(bool granted) override;
    bool IsClientInstalled(int platform) override { return platform == kWeChat; }
    std::optional<UserInfoAnswer> Authorize(int platform) override;
    std::string AuthInfo(int platform) override;
    SmsAnswer SendSmsCode(const std::string&, const std::string&, const std::string&) override {
        return {false, 1, "no text-message service on this machine"};
    }

private:
    std::string accessToken_;
};

// The test double: answers as scripted and records what it was asked.
class RecordingMessagingService : public MessagingService {
public:
    std::vector<bool> grants;
    std::vector<int> installed;                  // platforms whose client is installed
    std::deque<UserInfoAnswer> userInfoAnswers;  // one per authorisation; no answer when none is left
    std::string authInfo = "{}";
    SmsAnswer smsAnswer{true, 1, "{}"};
    std::vector<std::string> smsRequests;  // "zone phone" of each code request

    void SubmitPrivacyGrant(bool granted) override { grants.push_back(granted); }
    bool IsClientInstalled(int platform) override {
        return std::find(installed.begin(), installed.end(), platform) != installed.end();
    }
    std::optional<UserInfoAnswer> Authorize(int) override {
        if (userInfoAnswers.empty()) return std::nullopt;
        UserInfoAnswer answer = userInfoAnswers.front();
        userInfoAnswers.pop_front();
        return answer;
    }
    std::string AuthInfo(int) override { return authInfo; }
    SmsAnswer SendSmsCode(const std::string& phone, const std::string& zone, const std::string&) override {
        smsRequests.push_back(zone + " " + phone);
        return smsAnswer;
    }
};

// The result interface of text-message code requests.
class SmsCodeHandler {
public:
    virtual ~SmsCodeHandler() = default;
    virtual void onComplete(int action, const std::string& response) = 0;
    virtual void onError(int action, const std::string& response) = 0;
};

// The SDK's base component.
class MobSDK : public engine::Behaviour {
public:
    ENGINE_COMPONENT(MobSDK)
    void SubmitPolicyGrantResult(bool granted);
};

// The SDK's share and platform-login component. Answers arrive in a later frame, as the vendor's do.
class ShareSDK : public engine::Behaviour {
public:
    ENGINE_COMPONENT(ShareSDK)
    // (request id, state, platform, user information as a JSON object text)
    engine::Event<int, MessagingService::State, int, const std::string&> onUserInfo;

    bool IsClientInstalled(int platform) { return MessagingService::Current().IsClientInstalled(platform); }
    // Returns the request id that the answer carries.
    int RequestUserInfo(int platform);
    std::string PlatformAuthInfo(int platform) { return MessagingService::Current().AuthInfo(platform); }

protected:
    void Update() override;

private:
    struct Pending {
        int id;
        int platform;
    };
    std::deque<Pending> pending_;
    int lastId_ = 0;
};

// The SDK's text-message (verification code) component. It holds one result handler, weakly: a
// handler whose owner has been destroyed gets nothing.
class SMSSDK : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SMSSDK)
    // Replaces the handler; the owner's destruction withdraws it.
    void SetHandler(engine::Component* owner, SmsCodeHandler* handler) {
        owner_ = owner;
        handler_ = handler;
    }
    void RequestSmsCode(const std::string& phone, const std::string& zone, const std::string& templateCode) {
        pending_.push_back(MessagingService::Current().SendSmsCode(phone, zone, templateCode));
    }

protected:
    void Update() override;

private:
    engine::Ref<engine::Component> owner_;
    SmsCodeHandler* handler_ = nullptr;
    std::deque<MessagingService::SmsAnswer> pending_;
};

// --- implementation (inline: the platform layer is header-only)

namespace detail {
inline std::unique_ptr<MessagingService>& InstalledMessagingService() {
    static std::unique_ptr<MessagingService> service;
    return service;
}
inline const bool messagingResetRegistered =
    (engine::Engine::AddResetHook([] { InstalledMessagingService().reset(); }), true);
inline const bool messagingComponentsRegistered =
    (engine::ComponentRegistry::Register("MobSDK", [] { return std::unique_ptr<engine::Component>(new MobSDK()); }),
     engine::ComponentRegistry::Register("ShareSDK", [] { return std::unique_ptr<engine::Component>(new ShareSDK()); }),
     engine::ComponentRegistry::Register("SMSSDK", [] { return std::unique_ptr<engine::Component>(new SMSSDK()); }),
     true);
}  // namespace detail

inline MessagingService& MessagingService::Current() {
    if (!detail::InstalledMessagingService())
        detail::InstalledMessagingService() = std::make_unique<DesktopMessagingService>();
    return *detail::InstalledMessagingService();
}

inline void MessagingService::SetCurrent(std::unique_ptr<MessagingService> service) {
    detail::InstalledMessagingService() = std::move(service);
}

inline void DesktopMessagingService::SubmitPrivacyGrant(bool granted) {
    engine::Debug::Log(granted ? "Messaging SDK: privacy policy granted." : "Messaging SDK: privacy policy refused.");
}

inline std::optional<MessagingService::UserInfoAnswer> DesktopMessagingService::Authorize(int platform) {
    if (platform != kWeChat) return UserInfoAnswer{State::Fail, "{}"};
    std::random_device random;
    static constexpr char kHex[] = "0123456789abcdef";
    accessToken_.clear();
    for (int i = 0; i < 32; ++i) accessToken_ += kHex[random() % 16];
    engine::Debug::Log(std::string("Messaging SDK: WeChat authorised the login of ") + kOpenId + ".");
    return UserInfoAnswer{State::Success, std::string(R"({"openid":")") + kOpenId + R"(","unionid":")" + kOpenId +
                                              R"(","nickname":"桌面用户","headimgurl":"","sex":0})"};
}

inline std::string DesktopMessagingService::AuthInfo(int platform) {
    if (platform != kWeChat || accessToken_.empty()) return "{}";
    return R"({"access_token":")" + accessToken_ + R"("})";
}

inline int ShareSDK::RequestUserInfo(int platform) {
    pending_.push_back({++lastId_, platform});
    return lastId_;
}

inline void ShareSDK::Update() {
    while (!pending_.empty()) {
        const Pending request = pending_.front();
        pending_.pop_front();
        const std::optional<MessagingService::UserInfoAnswer> answer =
            MessagingService::Current().Authorize(request.platform);
        if (answer) onUserInfo.Invoke(request.id, answer->state, request.platform, answer->userInfo);
    }
}

inline void SMSSDK::Update() {
    while (!pending_.empty()) {
        const MessagingService::SmsAnswer answer = pending_.front();
        pending_.pop_front();
        if (!owner_ || !handler_) continue;
        if (answer.sent)
            handler_->onComplete(answer.action, answer.response);
        else
            handler_->onError(answer.action, answer.response);
    }
}

inline void MobSDK::SubmitPolicyGrantResult(bool granted) { MessagingService::Current().SubmitPrivacyGrant(granted); }

}  // namespace platform
