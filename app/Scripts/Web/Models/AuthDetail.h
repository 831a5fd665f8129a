// The identity a social platform returned for a login; held in the app, never serialised.
#pragma once

#include <string>

struct AuthDetail {
    int plattype = 0;  // messaging vendor platform number: 22 WeChat, 10 Facebook
    std::string platopenid;
    std::string unionid;  // across the platform's apps
    std::string platnickname;
    std::string platavatar;  // picture address
    std::string accesstoken;
    int gender = -1;  // 1 male, 0 female, -1 not given
};
