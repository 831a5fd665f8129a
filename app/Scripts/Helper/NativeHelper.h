// The app's calls into the phone's own services. A desktop has no package manager or app market:
// no app counts as installed, and links reach the system's URL opener, which takes web addresses only.
#pragma once

#include <string>

class NativeHelper {
public:
    NativeHelper() = delete;

    // Opens the app's page in the system settings. A desktop has no such page, so the user is told
    // to go there.
    static void OpenSettings();
    static bool IsPackageInstalled(const std::string& package);
    // Starts the installed app; with no package, opens this app's page in the app market.
    static void SwitchApps(const std::string& package = {});
    // Hands the link to the system.
    static void JumpFromURI(const std::string& uri);
};
