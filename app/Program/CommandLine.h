// The quillane program's options. Parsing only reads the arguments (and the XDG folders for the
// defaults); it starts nothing, so a table of command lines can test it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace program {

extern const char* const kUsage;

// The window's size in pixels, which offscreen frames and screenshots take as well.
struct WindowSize {
    int width = 1280, height = 720;
    static constexpr int kLargest = 8192;  // a side beyond this is refused
    bool operator==(const WindowSize&) const = default;
};

struct Settings {
    std::filesystem::path dataDir, cacheDir, resourcesDir;
    std::optional<std::string> server, mallServer;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> fixedStep;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> script;
    WindowSize windowSize;
};

struct CommandLine {
    enum class Outcome { Run, Help, Refused };
    Outcome outcome = Outcome::Run;
    Settings settings;
    std::string problem;  // why a command line was refused, one line
};

// The arguments after the program name; resourcesDir is the default of --resources-dir.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::filesystem::path& resourcesDir);

}  // namespace program
