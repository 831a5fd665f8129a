// The quillane program: reads its settings, loads the app's scene and runs the frame loop, driven
// by a script when one is given.
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Main.h"
#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "Program/CommandLine.h"
#include "Program/FramePacer.h"
#include "Program/Script.h"
#include "Program/ScriptRunner.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses besides 0 and 1.
constexpr int kRefused = 2;       // a bad command line or script
constexpr int kScriptFailed = 3;  // a step of the script failed

// Set by the signal handlers and polled once per frame. The handlers do nothing but this store,
// because very little else may be done inside a signal handler.
std::atomic<bool> terminateRequested{false};

// A scene without root objects counts as a failure just like a missing or unreadable one; the
// reason is added to the message only when there is one.
bool LoadScene(const std::string& name) {
    const auto text = engine::Resources::LoadText("Scenes/" + name);
    const auto roots = text ? engine::InstantiateScene(*text) : engine::Error{};
    if (roots && !roots->empty()) return true;
    const std::string why = roots ? "" : roots.Error().message;
    std::cerr << "quillane: the scene " << name << " cannot be loaded" << (why.empty() ? "" : ": " + why) << "\n";
    return false;
}

// The script of the run, read and checked before anything starts; false (reported) when it is refused.
bool ReadScript(const program::Settings& settings, std::unique_ptr<program::ScriptRunner>& runner, bool& draws) {
    if (!settings.script) return true;
    std::ifstream in(*settings.script, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Reading through rdbuf leaves the state of the stream itself alone, so this catches a file
    // that could not be opened. An empty file passes and goes on to the parser.
    if (!in) {
        std::cerr << "quillane: cannot read the script " << settings.script->string() << "\n";
        return false;
    }
    program::Script script = program::Script::Parse(text.str());
    if (!script.Readable()) {
        std::cerr << "quillane: " << settings.script->string() << " line " << script.errorLine << ": " << script.error
                  << "\n";
        return false;
    }
    // Asked before the steps are moved into the runner below. The caller also needs the answer to
    // choose the display mode.
    draws = script.Draws();
    if (draws && settings.headless) {
        std::cerr << "quillane: the script takes screenshots, which need rendering; leave out --headless\n";
        return false;
    }
    runner = std::make_unique<program::ScriptRunner>(std::move(script.steps));
    return true;
}

}  // namespace

// Returns 0 for a good run or for help, 2 when the command line or script is refused, 3 when the
// script did not finish, and 1 for a scene, display or screenshot failure.
int main(int argc, char** argv) {
    const program::CommandLine line =
        program::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), QUILLANE_RESOURCES_DIR);
    if (line.outcome == program::CommandLine::Outcome::Refused) {
        std::cerr << "quillane: " << line.problem << "\n" << program::kUsage;
        return kRefused;
    }
    if (line.outcome == program::CommandLine::Outcome::Help) {
        std::cout << program::kUsage;
        return 0;
    }
    const program::Settings& settings = line.settings;
    std::unique_ptr<program::ScriptRunner> script;
    bool scriptDraws = false;
    // Comes before the folders are created and the display opens, so a refused script leaves
    // nothing behind to undo.
    if (!ReadScript(settings, script, scriptDraws)) return kRefused;

    std::error_code ec;
    // The error code overload keeps a folder that can't be created from throwing; one that already
    // exists is no error.
    fs::create_directories(settings.dataDir, ec);
    fs::create_directories(settings.cacheDir, ec);
    engine::Application::SetFolders(settings.dataDir, settings.cacheDir, settings.resourcesDir);
    engine::Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
    // With a fixed step the engine gets a stepped clock in place of its usual one, and the frame
    // loop below leaves out its waiting, so frames run as fast as they can.
    if (settings.fixedStep) engine::Time::SetClock(std::make_unique<engine::SteppedClock>(*settings.fixedStep));
    engine::Localization::LoadTables(settings.resourcesDir / "Localization");
    std::signal(SIGINT, [](int) { terminateRequested = true; });
    std::signal(SIGTERM, [](int) { terminateRequested = true; });

    // The display comes first, so that the screen size and text measuring hold when canvases lay out.
    using engine::Display;
    using engine::DisplayMode;
    const bool offscreen = settings.screenshot || scriptDraws;
    // Headless is tested first and wins over offscreen. A script that draws can't arrive here with
    // headless set, since ReadScript has refused that pair.
    DisplayMode mode = settings.headless ? DisplayMode::Headless
                       : offscreen       ? DisplayMode::Offscreen
                                         : DisplayMode::Window;
    engine::Window::SetTitle("Quillane");
    // A failed offscreen display ends the run, because the screenshots asked for could not be
    // made. A failed window only costs the picture, so the run goes on headless.
    if (!Display::Open(mode, settings.windowSize.width, settings.windowSize.height)) {
        if (mode == DisplayMode::Offscreen) {
            std::cerr << "quillane: offscreen rendering is not available\n";
            return 1;
        }
        std::cerr << "quillane: no display; running without a window\n";
        Display::Open(DisplayMode::Headless, settings.windowSize.width, settings.windowSize.height);
    }
    if (!LoadScene("Main")) return 1;
    // The Main object exists only once the scene is loaded, and the addresses are replaced before
    // the first Tick. Without the options, the scene's own values stay.
    if (engine::SceneObject* object = engine::SceneObject::Find("Main"))
        if (auto* main = object->Get<Main>()) {
            if (settings.server) main->Address = *settings.server;
            if (settings.mallServer) main->MallAddress = *settings.mallServer;
        }

    using Progress = program::ScriptRunner::Progress;
    Progress progress = Progress::Running;
    program::FramePacer pacer;
    long frame = 0;
    for (; !engine::Application::IsQuitting(); ++frame) {
        // Tested before the frame runs: a limit of 3 runs frames 0, 1 and 2 and leaves the counter
        // at 3, the number reported for an unfinished script.
        if (settings.frames && frame >= *settings.frames) break;
        // The signal becomes a quit here, on the main thread; this frame still ticks before the
        // loop condition is tested again.
        if (terminateRequested) engine::Application::ForceQuit();
        engine::Engine::Tick();
        // The script advances after the Tick, so a step sees what the frame has done. Its last
        // answer stays in progress for the checks after the loop.
        if (script && (progress = script->Advance()) != Progress::Running) break;
        if (!settings.fixedStep) pacer.WaitForNextFrame(engine::GraphicsQuality::VSyncCount());
    }
    int status = 0;
    // Progress is still Running when a quit or the frame limit ended the loop, so an unfinished
    // script fails the run as a failed step does.
    if (script && progress != Progress::Finished) {
        const std::string unfinished = engine::Application::IsQuitting()
                                           ? "the app quit before the last step"
                                           : "not finished after " + std::to_string(frame) + " frames";
        std::cerr << "quillane: " << settings.script->string() << " "
                  << (progress == Progress::Failed ? script->Failure()
                                                   : unfinished + "; top view: " + program::ScriptRunner::TopView())
                  << "\n";
        status = kScriptFailed;
    }
    if (settings.screenshot && !Display::WriteScreenshot(*settings.screenshot)) {
        std::cerr << "quillane: cannot write " << settings.screenshot->string() << "\n";
        // A script failure keeps its status 3; the missing screenshot gives 1 only when nothing
        // failed before it.
        status = status ? status : 1;
    }
    // A renderer failure (logged where it happened) fails the run.
    if (!status && !Display::Failure().empty()) status = 1;
    engine::Engine::NotifyQuit();
    // The top view is read while the engine still holds its scene, so this line has to stay ahead
    // of the Reset.
    std::cout << "top view: " << program::ScriptRunner::TopView() << std::endl;
    Display::Close();
    engine::Engine::Reset();
    return status;
}
