// Applicability filters for items sent by the server (notices, upgrade rules): each is true when
// the item applies to this app. An empty list admits everything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ValidUtility {
public:
    // minVersion ≤ the app's version ≤ maxVersion, compared part by part on the first three
    // dot-separated numbers; an empty minimum is 0, an empty maximum is no upper bound.
    static bool ValidVersion(std::string_view minVersion, std::string_view maxVersion);
    // `platform`: the runtime platform's name (such as "Android").
    static bool ValidPlatform(const std::vector<std::string>& plats, std::string_view platform);
    // Against the localisation's current language code.
    static bool ValidLang(const std::vector<std::string>& langs);
    // `channel`: the build's channel name.
    static bool ValidChannel(const std::vector<std::string>& channels, std::string_view channel);
    static bool ValidDevice(const std::vector<std::string>& devices);
};
