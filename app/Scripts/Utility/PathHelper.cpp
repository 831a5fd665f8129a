#include "Utility/PathHelper.h"

#include <filesystem>
#include <optional>

#include "engine/Application.h"
#include "engine/Engine.h"

using namespace engine;

namespace {
// An absolute folder path ending in "/".
std::string FolderText(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ignored);
    return ((absolute.empty() ? folder : absolute).lexically_normal() / "").generic_string();
}

// A folder that cannot be made shows up later as failed reads and writes, which are handled there.
void Create(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}
}  // namespace

const PathHelper::State& PathHelper::Folders() {
    static std::optional<State> state;
    static const bool resetRegistered = (Engine::AddResetHook([] { state.reset(); }), true);
    (void)resetRegistered;
    if (!state) {
        State s;
        s.persistentDataFilePath = FolderText(Application::DataFolder());
        s.temporaryCacheFilePath = FolderText(Application::CacheFolder() / "temporary");
        Create(s.persistentDataFilePath);
        Create(s.temporaryCacheFilePath);
        s.persistentDataProtocolsPath = "file://" + s.persistentDataFilePath;
        s.temporaryCacheProtocolsPath = "file://" + s.temporaryCacheFilePath;
        s.screenshotsPath = s.persistentDataFilePath + "screenshots/";
        Create(s.screenshotsPath);
        state = std::move(s);
    }
    return *state;
}

std::string PathHelper::GetStreamingAssetsPath() { return FolderText(Application::ResourcesPath()); }
