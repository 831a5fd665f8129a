// One upgrade rule of the web configuration's rule list. Empty version bounds and lists leave the
// rule open on that side.
#pragma once

#include <string>
#include <vector>

struct UpgradeUpdateConfig {
    bool Enable = false;
    bool ForceUpgrade = false;
    std::string Content;     // "#Newline" marks a line break
    std::string Link;        // empty: the app's page in the app market
    std::string MinVersion;  // inclusive
    std::string MaxVersion;  // inclusive
    std::vector<std::string> Channels;
    std::vector<std::string> Platforms;
    std::vector<std::string> Appmarkets;  // carried, not evaluated

    template <class M>
    void Map(M& m) {
        m("Enable", Enable);
        m("ForceUpgrade", ForceUpgrade);
        m("Content", Content);
        m("Link", Link);
        m("MinVersion", MinVersion);
        m("MaxVersion", MaxVersion);
        m("Channels", Channels);
        m("Platforms", Platforms);
        m("Appmarkets", Appmarkets);
    }
};
