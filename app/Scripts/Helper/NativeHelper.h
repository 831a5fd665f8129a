// The app's calls into the phone's own services.
#pragma once

class NativeHelper {
public:
    NativeHelper() = delete;

    // Opens the app's page in the system settings. A desktop has no such page, so the user is told
    // to go there.
    static void OpenSettings();
};
