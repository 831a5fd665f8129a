// The app's folders, fixed on first use and existing from then on; every path ends in "/".
#pragma once

#include <string>

class PathHelper {
public:
    PathHelper() = delete;

    // The persistent data folder: stored objects and the app's own files.
    static const std::string& PersistentDataFilePath() { return Folders().persistentDataFilePath; }
    static const std::string& PersistentDataProtocolsPath() { return Folders().persistentDataProtocolsPath; }
    // The download cache, a folder "temporary" inside the platform's cache folder.
    static const std::string& TemporaryCacheFilePath() { return Folders().temporaryCacheFilePath; }
    static const std::string& TemporaryCacheProtocolsPath() { return Folders().temporaryCacheProtocolsPath; }
    // Captures: "screenshots/" in the persistent data folder.
    static const std::string& ScreenshotsPath() { return Folders().screenshotsPath; }
    // The build's read-only resources folder, computed on each call.
    static std::string GetStreamingAssetsPath();

private:
    struct State {
        std::string persistentDataFilePath;
        std::string persistentDataProtocolsPath;
        std::string temporaryCacheFilePath;
        std::string temporaryCacheProtocolsPath;
        std::string screenshotsPath;
    };
    static const State& Folders();
};
