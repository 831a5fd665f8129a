// The mobile messaging vendor SDK: its components on the SDK object ("Other/MobSDK") and the vendor
// service they talk to. The desktop service has no vendor behind it; the recording one is the test double.
#pragma once

#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace platform {

class MessagingService {
public:
    virtual ~MessagingService() = default;

    // The service in use: the desktop one unless a test installed another; the engine reset restores it.
    static MessagingService& Current();
    static void SetCurrent(std::unique_ptr<MessagingService> service);

    // Reports the user's answer to the vendor's privacy policy.
    virtual void SubmitPrivacyGrant(bool granted) = 0;
};

class DesktopMessagingService : public MessagingService {
public:
    void SubmitPrivacyGrant(bool granted) override;
};

class RecordingMessagingService : public MessagingService {
public:
    std::vector<bool> grants;
    void SubmitPrivacyGrant(bool granted) override { grants.push_back(granted); }
};

// The SDK's base component.
class MobSDK : public engine::Behaviour {
public:
    ENGINE_COMPONENT(MobSDK)
    void SubmitPolicyGrantResult(bool granted);
};

// The SDK's text-message (verification code) component.
class SMSSDK : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SMSSDK)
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

inline void MobSDK::SubmitPolicyGrantResult(bool granted) { MessagingService::Current().SubmitPrivacyGrant(granted); }

}  // namespace platform
