/*
 * Keeps the application's state in one object built on first use and answers the static calls from
 * it. Quitting is just a flag here: Quit sets it once the registered hooks agree, ForceQuit sets
 * it without asking, and IsQuitting reports it. A change of the paused state is passed on to the
 * World. Reset restores the defaults except for the folders, the machine id file and the version.
 */
#include "engine/Application.h"

#include <algorithm>
#include <vector>

#include "World.h"

namespace engine {

namespace {
struct AppState {
    std::vector<std::pair<int, std::function<bool()>>> quitHooks;
    int lastToken = 0;
    bool quitting = false;
    bool paused = false;
#ifdef NDEBUG
    bool debugBuild = false;
#else
    bool debugBuild = true;
#endif
    bool reachable = true;
    std::string version = "1.0.0";
    std::filesystem::path data = "data", cache = "cache", resources = QUILLANE_RESOURCES_DIR;
    std::filesystem::path machineId = "/etc/machine-id";
};
AppState& State() {
    static AppState state;
    return state;
}
}  // namespace

void Application::Quit() {
    // The loop runs over a copy, so a hook may add or remove hooks while it is being asked.
    auto hooks = State().quitHooks;
    // The first hook to return false ends the attempt: later ones are not asked and the flag stays
    // as it was.
    for (auto& [token, hook] : hooks)
        if (!hook()) return;
    State().quitting = true;
}

void Application::ForceQuit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }

int Application::AddWantsToQuit(std::function<bool()> hook) {
    State().quitHooks.emplace_back(++State().lastToken, std::move(hook));
    return State().lastToken;
}

void Application::RemoveWantsToQuit(int token) {
    std::erase_if(State().quitHooks, [token](const auto& h) { return h.first == token; });
}

void Application::SetPaused(bool paused) {
    if (State().paused == paused) return;
    // Set before the notification, so code it calls already reads the new value from IsPaused.
    State().paused = paused;
    World::Get().NotifyPause(paused);
}

bool Application::IsPaused() { return State().paused; }
bool Application::IsDebugBuild() { return State().debugBuild; }
void Application::SetDebugBuild(bool debug) { State().debugBuild = debug; }
const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
bool Application::InternetReachable() { return State().reachable; }
void Application::SetInternetReachable(bool reachable) { State().reachable = reachable; }

const std::filesystem::path& Application::DataFolder() { return State().data; }
const std::filesystem::path& Application::CacheFolder() { return State().cache; }
const std::filesystem::path& Application::ResourcesPath() { return State().resources; }

void Application::SetFolders(std::filesystem::path data, std::filesystem::path cache, std::filesystem::path resources) {
    State().data = std::move(data);
    State().cache = std::move(cache);
    State().resources = std::move(resources);
}

const std::filesystem::path& Application::MachineIdFile() { return State().machineId; }
void Application::SetMachineIdFile(std::filesystem::path file) { State().machineId = std::move(file); }

void Application::Reset() {
    // Hooks are dropped and tokens count from 1 again, so a token from before must not be used
    // afterwards: it could match a newer hook.
    AppState fresh;
    fresh.data = State().data;
    fresh.cache = State().cache;
    fresh.resources = State().resources;
    fresh.machineId = State().machineId;
    fresh.version = State().version;
    State() = std::move(fresh);
}

}  // namespace engine
