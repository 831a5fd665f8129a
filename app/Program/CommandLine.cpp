/*
 * Fills a CommandLine with defaults, then walks the arguments once, looking up each option that
 * takes a value in a table of closures that write straight into the settings. The first argument
 * that cannot be read ends the walk with a refusal. Checks that concern several options wait until
 * the walk is over, so the order in which options are given does not matter to them.
 */
#include "Program/CommandLine.h"

#include <cstdlib>
#include <functional>
#include <map>

#include "Program/Numbers.h"

namespace fs = std::filesystem;

namespace program {

const char* const kUsage = R"(Usage: quillane [options]
  --data-dir DIR        persistent data (default: $XDG_DATA_HOME/quillane)
  --cache-dir DIR       download cache (default: $XDG_CACHE_HOME/quillane)
  --resources-dir DIR   the build's named resources (default: the source tree's resources/)
  --server URL          base address of the main server API
  --mall-server URL     base address of the mall server API
  --headless            no window; nothing is drawn
  --frames N            quit after N frames
  --fixed-step SECONDS  advance time by this step every frame instead of the real clock
                        (frames then follow each other without pause)
  --screenshot FILE     render offscreen and write the last frame as a PNG (after 60 frames
                        unless --frames or --script says otherwise)
  --script FILE         run the steps of FILE against the app, then quit (README: "Scripted runs")
  --window-size WIDTHxHEIGHT
                        the window's size in pixels, also that of offscreen frames and
                        screenshots (default: 1280x720)
  --help                this text
)";

namespace {
// A variable that is set but empty counts as unset. With XDG_CACHE_HOME=/tmp/c the cache folder is
// /tmp/c/quillane; without it and with HOME=/home/u it is /home/u/.cache/quillane; with neither it
// is relative to the working directory.
fs::path XdgFolder(const char* variable, const char* fallback) {
    if (const char* value = std::getenv(variable); value && *value) return fs::path(value) / "quillane";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / fallback / "quillane";
}

// The settings of a refused line are freshly default-made, so values read before the problem never
// reach the caller.
CommandLine Refuse(std::string problem) { return {CommandLine::Outcome::Refused, {}, std::move(problem)}; }

// "1024x768": two whole numbers above 0 and up to the largest side; none for anything else.
std::optional<WindowSize> ReadWindowSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    // The text splits at the first "x", so "1x2x3" leaves "2x3" as the height, which PositiveCount
    // turns down, as it does the empty width of "x768".
    const std::optional<long> width = PositiveCount(std::string_view(text).substr(0, x));
    const std::optional<long> height = PositiveCount(std::string_view(text).substr(x + 1));
    // Both sides are compared as long, before the casts below, so the narrowing to int cannot
    // overflow. 8192 passes, 8193 does not.
    if (!width || !height || *width > WindowSize::kLargest || *height > WindowSize::kLargest) return std::nullopt;
    return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const fs::path& resourcesDir) {
    CommandLine line;
    Settings& s = line.settings;
    s.dataDir = XdgFolder("XDG_DATA_HOME", ".local/share");
    s.cacheDir = XdgFolder("XDG_CACHE_HOME", ".cache");
    s.resourcesDir = resourcesDir;

    // Options with a value: each takes the text and says what is wrong with it, or nothing.
    using Take = std::function<std::string(const std::string&)>;
    // The closure's reference binds to the settings field itself, not to this lambda's parameter,
    // so it stays valid after the lambda returns.
    auto count = [](std::optional<long>& out, const char* option) -> Take {
        return [&out, option](const std::string& v) {
            out = PositiveCount(v);
            return out ? "" : std::string(option) + " needs a whole number above 0, not \"" + v + "\"";
        };
    };
    auto seconds = [](std::optional<double>& out, const char* option) -> Take {
        return [&out, option](const std::string& v) {
            out = PositiveNumber(v);
            return out ? "" : std::string(option) + " needs a number of seconds above 0, not \"" + v + "\"";
        };
    };
    auto windowSize = [&s](const std::string& v) {
        const std::optional<WindowSize> size = ReadWindowSize(v);
        if (size) s.windowSize = *size;
        return size ? ""
                    : "--window-size needs WIDTHxHEIGHT, whole numbers from 1 to " +
                          std::to_string(WindowSize::kLargest) + ", not \"" + v + "\"";
    };
    // The parameter is generic because the fields differ in type (path, optional string, optional
    // path); each can be assigned from a string. No text is turned down here.
    auto text = [](auto& out) -> Take {
        return [&out](const std::string& v) {
            out = v;
            return std::string();
        };
    };
    // Built anew for each call, since the closures refer to this call's settings and must not
    // outlive them.
    const std::map<std::string, Take> valued{
        {"--data-dir", text(s.dataDir)},
        {"--cache-dir", text(s.cacheDir)},
        {"--resources-dir", text(s.resourcesDir)},
        {"--server", text(s.server)},
        {"--mall-server", text(s.mallServer)},
        {"--frames", count(s.frames, "--frames")},
        {"--fixed-step", seconds(s.fixedStep, "--fixed-step")},
        {"--screenshot", text(s.screenshot)},
        {"--script", text(s.script)},
        {"--window-size", windowSize},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            // The walk goes on after --help, so a later unknown option still turns the outcome
            // into Refused.
            line.outcome = CommandLine::Outcome::Help;
        } else if (arg == "--headless") {
            s.headless = true;
        } else if (auto option = valued.find(arg); option != valued.end()) {
            if (i + 1 >= args.size()) return Refuse(arg + " needs a value");
            // The next argument is taken as the value whatever it looks like, and the increment
            // keeps the loop from reading it again as an option. A repeated option overwrites the
            // earlier value.
            if (std::string problem = option->second(args[++i]); !problem.empty()) return Refuse(problem);
        } else {
            return Refuse("unknown option " + arg);
        }
    }
    if (s.screenshot && s.headless) return Refuse("--screenshot needs rendering; leave out --headless");
    // The default applies only when nothing else ends the run: "--screenshot a.png" gets 60
    // frames, and with "--frames 5" it keeps 5.
    if (s.screenshot && !s.frames && !s.script) s.frames = 60;
    return line;
}

}  // namespace program
