// The system's URL opener (the browser). Only http and https addresses are handed on; anything
// else is refused before it reaches the system.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // The opener in use: the desktop one unless a test installed another; the engine reset restores it.
    static UrlOpener& Current();
    static void SetCurrent(std::unique_ptr<UrlOpener> opener);

    // True when the address is http(s) and was handed to the system.
    bool Open(std::string_view url);
    static bool IsWebUrl(std::string_view url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

// Starts "xdg-open" with the address as its one argument, without a shell, and does not wait for it.
class DesktopUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

// Test double: keeps every address it was asked to open.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool Launch(const std::string& url) override;
};

// --- implementation (inline: the platform layer is header-only)

namespace detail {
inline std::unique_ptr<UrlOpener>& InstalledUrlOpener() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}
inline const bool urlOpenerResetRegistered = (engine::Engine::AddResetHook([] { InstalledUrlOpener().reset(); }), true);

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}
}  // namespace detail

inline UrlOpener& UrlOpener::Current() {
    if (!detail::InstalledUrlOpener()) detail::InstalledUrlOpener() = std::make_unique<DesktopUrlOpener>();
    return *detail::InstalledUrlOpener();
}

inline void UrlOpener::SetCurrent(std::unique_ptr<UrlOpener> opener) {
    detail::InstalledUrlOpener() = std::move(opener);
}

inline bool UrlOpener::IsWebUrl(std::string_view url) {
    return (detail::StartsWithNoCase(url, "http://") && url.size() > 7) ||
           (detail::StartsWithNoCase(url, "https://") && url.size() > 8);
}

inline bool UrlOpener::Open(std::string_view url) {
    if (!IsWebUrl(url)) {
        engine::Debug::LogWarning("Only http and https addresses are opened.");
        return false;
    }
    return Launch(std::string(url));
}

inline bool DesktopUrlOpener::Launch(const std::string& url) {
    // Everything the children use is prepared before the fork.
    std::string program = "xdg-open";
    std::string argument = url;
    char* const argv[] = {program.data(), argument.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The intermediate child exits at once, so the opener is reparented and never left a zombie.
        if (fork() == 0) {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool RecordingUrlOpener::Launch(const std::string& url) {
    opened.push_back(url);
    return true;
}

}  // namespace platform
