// The quillane program: reads its settings, loads the app's scene and runs the frame loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "Common/Main.h"
#include "UIExtensions/UIManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(Usage: quillane [options]
  --data-dir DIR        persistent data (default: $XDG_DATA_HOME/quillane)
  --cache-dir DIR       download cache (default: $XDG_CACHE_HOME/quillane)
  --resources-dir DIR   the build's named resources (default: the source tree's resources/)
  --server URL          base address of the main server API
  --mall-server URL     base address of the mall server API
  --headless            no window; nothing is drawn
  --frames N            quit after N frames
  --fixed-step SECONDS  advance time by this step every frame instead of the real clock
  --screenshot FILE     render offscreen and write the last frame as a PNG (after 60 frames
                        unless --frames says otherwise)
  --help                this text
)";

struct Settings {
    fs::path dataDir, cacheDir, resourcesDir = QUILLANE_RESOURCES_DIR;
    std::optional<std::string> server, mallServer;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> fixedStep;
    std::optional<fs::path> screenshot;
};

fs::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value) return fs::path(value) / "quillane";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallback / "quillane";
}

// Parses the command line; prints the problem and returns nothing on a bad one.
std::optional<Settings> ParseArguments(int argc, char** argv, bool& help) {
    Settings s;
    s.dataDir = XdgFolder("XDG_DATA_HOME", ".local/share");
    s.cacheDir = XdgFolder("XDG_CACHE_HOME", ".cache");
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "quillane: " << arg << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        try {
            if (arg == "--help") {
                help = true;
            } else if (arg == "--headless") {
                s.headless = true;
            } else if (arg == "--data-dir" || arg == "--cache-dir" || arg == "--resources-dir" || arg == "--server" ||
                       arg == "--mall-server" || arg == "--frames" || arg == "--fixed-step" || arg == "--screenshot") {
                auto v = value();
                if (!v) return std::nullopt;
                if (arg == "--data-dir") s.dataDir = *v;
                if (arg == "--cache-dir") s.cacheDir = *v;
                if (arg == "--resources-dir") s.resourcesDir = *v;
                if (arg == "--server") s.server = *v;
                if (arg == "--mall-server") s.mallServer = *v;
                if (arg == "--frames") s.frames = std::stol(*v);
                if (arg == "--fixed-step") s.fixedStep = std::stod(*v);
                if (arg == "--screenshot") s.screenshot = *v;
            } else {
                std::cerr << "quillane: unknown option " << arg << "\n" << kUsage;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::cerr << "quillane: " << arg << " needs a number\n";
            return std::nullopt;
        }
    }
    if ((s.frames && *s.frames <= 0) || (s.fixedStep && *s.fixedStep <= 0)) {
        std::cerr << "quillane: --frames and --fixed-step need positive values\n";
        return std::nullopt;
    }
    if (s.screenshot && s.headless) {
        std::cerr << "quillane: --screenshot needs rendering; leave out --headless\n";
        return std::nullopt;
    }
    if (s.screenshot && !s.frames) s.frames = 60;
    return s;
}

std::atomic<bool> terminateRequested{false};

bool LoadScene(const std::string& name) {
    auto text = engine::Resources::LoadText("Scenes/" + name);
    std::string error;
    if (!text || engine::InstantiateScene(*text, &error).empty()) {
        std::cerr << "quillane: the scene " << name << " cannot be loaded" << (error.empty() ? "" : ": " + error) << "\n";
        return false;
    }
    return true;
}

std::string TopViewName() {
    for (auto it = UIManager::allViews.rbegin(); it != UIManager::allViews.rend(); ++it)
        if (*it) return std::string((*it)->TypeName());
    return "none";
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    auto settings = ParseArguments(argc, argv, help);
    if (!settings) return 2;
    if (help) {
        std::cout << kUsage;
        return 0;
    }
    std::error_code ec;
    fs::create_directories(settings->dataDir, ec);
    fs::create_directories(settings->cacheDir, ec);
    engine::Application::SetFolders(settings->dataDir, settings->cacheDir, settings->resourcesDir);
    engine::Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
    if (settings->fixedStep) engine::Time::SetClock(std::make_unique<engine::SteppedClock>(*settings->fixedStep));
    engine::Localization::LoadTables(settings->resourcesDir / "Localization");
    std::signal(SIGINT, [](int) { terminateRequested = true; });
    std::signal(SIGTERM, [](int) { terminateRequested = true; });

    // The display comes first, so that the screen size and text measuring hold when canvases lay out.
    using engine::Display;
    using engine::DisplayMode;
    DisplayMode mode = settings->headless ? DisplayMode::Headless : settings->screenshot ? DisplayMode::Offscreen : DisplayMode::Window;
    if (!Display::Open(mode, 1280, 720)) {
        if (mode == DisplayMode::Offscreen) {
            std::cerr << "quillane: offscreen rendering is not available\n";
            return 1;
        }
        std::cerr << "quillane: no display; running without a window\n";
        Display::Open(DisplayMode::Headless, 1280, 720);
    }
    if (!LoadScene("Main")) return 1;
    if (engine::SceneObject* object = engine::SceneObject::Find("Main"))
        if (auto* main = object->Get<Main>()) {
            if (settings->server) main->Address = *settings->server;
            if (settings->mallServer) main->MallAddress = *settings->mallServer;
        }

    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    for (long frame = 0; !engine::Application::IsQuitting(); ++frame) {
        if (settings->frames && frame >= *settings->frames) break;
        if (terminateRequested) engine::Application::ForceQuit();
        engine::Engine::Tick();
        if (!settings->fixedStep) {
            // A frame at most every vSyncCount refreshes of a 60 Hz display.
            nextFrame += std::chrono::microseconds(16'667 * std::max(1, engine::GraphicsQuality::vSyncCount()));
            std::this_thread::sleep_until(nextFrame);
            if (Clock::now() > nextFrame) nextFrame = Clock::now();
        }
    }
    bool screenshotWritten = !settings->screenshot || Display::WriteScreenshot(*settings->screenshot);
    bool rendered = Display::failure().empty();
    if (!screenshotWritten) std::cerr << "quillane: cannot write " << settings->screenshot->string() << "\n";
    engine::Engine::NotifyQuit();
    std::cout << "top view: " << TopViewName() << std::endl;
    Display::Close();
    engine::Engine::Reset();
    return screenshotWritten && rendered ? 0 : 1;
}
