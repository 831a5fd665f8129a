// Addresses of the agreement pages, opened in the in-app web page.
#pragma once

#include <string>

namespace Models {

struct AppProtocols {
    std::string UserAgreement;
    std::string PrivacyPolicy;

    template <class M>
    void Map(M& m) {
        m("UserAgreement", UserAgreement);
        m("PrivacyPolicy", PrivacyPolicy);
    }
};

}  // namespace Models
