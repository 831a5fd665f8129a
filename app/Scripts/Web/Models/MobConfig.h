// The messaging vendor SDK settings of the web configuration (Basics.MobConfig, a JSON text).
#pragma once

#include <string>

namespace Models {

// One social platform's application credentials.
struct MobDevInfo {
    std::string AppKey;
    std::string AppSecret;

    template <class M>
    void Map(M& m) {
        m("AppKey", AppKey);
        m("AppSecret", AppSecret);
    }
};

struct MobConfig {
    bool EnableSMS = false;  // the SDK sends verification codes itself
    std::string SMSAppKey;
    std::string SMSAppSecret;
    std::string SMSTemplate;
    bool EnableLogin = false;  // social-platform login is offered
    std::string ShareAppKey;
    std::string ShareAppSecret;
    MobDevInfo WeChat;
    MobDevInfo Facebook;

    template <class M>
    void Map(M& m) {
        m("EnableSMS", EnableSMS);
        m("SMSAppKey", SMSAppKey);
        m("SMSAppSecret", SMSAppSecret);
        m("SMSTemplate", SMSTemplate);
        m("EnableLogin", EnableLogin);
        m("ShareAppKey", ShareAppKey);
        m("ShareAppSecret", ShareAppSecret);
        m("WeChat", WeChat);
        m("Facebook", Facebook);
    }
};

}  // namespace Models
