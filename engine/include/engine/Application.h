// The running application: quitting (with a hook that may refuse), pausing, build facts, folders and
// the machine's identity file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class Platform { Linux, Android, Windows };

class Application {
public:
    // Asks to quit: every wants-to-quit hook is asked; any false refuses. Accepted quits end the
    // frame loop after the current frame.
    static void Quit();
    // Ends the frame loop without asking the hooks (frame limits, signals).
    static void ForceQuit();
    static bool IsQuitting();

    // The hook the platform asks before it quits; returns a token for RemoveWantsToQuit.
    static int AddWantsToQuit(std::function<bool()> hook);
    static void RemoveWantsToQuit(int token);

    // Pausing tells every behaviour (OnApplicationPause).
    static void SetPaused(bool paused);
    static bool IsPaused();

    static bool IsDebugBuild();
    static void SetDebugBuild(bool debug);
    static Platform GetPlatform() { return Platform::Linux; }
    static const std::string& Version();
    static void SetVersion(std::string version);
    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);

    // Folders: persistent data, download cache, the build's named resources.
    static const std::filesystem::path& DataFolder();
    static const std::filesystem::path& CacheFolder();
    static const std::filesystem::path& ResourcesPath();
    static void SetFolders(std::filesystem::path data, std::filesystem::path cache, std::filesystem::path resources);
    // The file whose first line identifies this machine ("/etc/machine-id" unless set); kept by Reset.
    static const std::filesystem::path& MachineIdFile();
    static void SetMachineIdFile(std::filesystem::path file);

    static void Reset();
};

}  // namespace engine
