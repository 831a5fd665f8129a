// Runs the built quillane binary as a user would from a shell and collects what it said.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out, err;
    std::chrono::duration<double> took{};
};

// Starts the binary with the arguments (no shell) in folder, its output into files there, and waits
// for it, at most the limit; SDL is told to use no sound device and no display server.
ProgramRun RunQuillane(const std::vector<std::string>& args, const std::filesystem::path& folder,
                       std::chrono::seconds limit = std::chrono::seconds(600));
// The same, but the binary is killed (SIGKILL, as an OS ends an app) as soon as killNow returns true;
// killNow is asked every few milliseconds while the binary runs.
ProgramRun RunQuillaneKilledWhen(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                 const std::function<bool()>& killNow, std::chrono::seconds limit = std::chrono::seconds(600));
// The built devserver run to its end (a command such as --add-account) with the arguments, the input
// text on its standard input, its output into files in folder.
ProgramRun RunDevServer(std::vector<std::string> args, const std::string& input, const std::filesystem::path& folder);

}  // namespace testing_support
