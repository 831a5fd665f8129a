// The server's upgrade rules: which rule, if any, asks this copy of the app to upgrade.
#pragma once

#include "Configs/UpgradeUpdateConfig.h"

class UpgradeUpdateHelper {
public:
    UpgradeUpdateHelper() = delete;

    // The rule chosen by the last check that found one.
    static UpgradeUpdateConfig Config;

    // Reads the web configuration's rule list; the first enabled rule whose version range,
    // platforms and channels admit this app becomes Config. False for an empty or unreadable list
    // or no match, leaving Config as it was.
    static bool CheckUpgradeUpdate();
    // The prompt's update button: Config's Link through the link dispatch (no client id, landscape, the
    // app's top bar); with no Link, this app's page in the app market.
    static void UpgradeUpdate();
};
