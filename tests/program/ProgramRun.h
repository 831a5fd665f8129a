// Runs the built quillane binary as a user would from a shell and collects what it said.
#pragma once

#include <sys/types.h>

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
                                 const std::function<bool()>& killNow,
                                 std::chrono::seconds limit = std::chrono::seconds(600));
// The built devserver run to its end (a command such as --add-account) with the arguments, the input
// text on its standard input, its output into files in folder.
ProgramRun RunDevServer(std::vector<std::string> args, const std::string& input, const std::filesystem::path& folder);

// The same, asking watch with the binary's process id every few milliseconds while it runs; the
// binary is killed as soon as watch returns true.
ProgramRun RunQuillaneWatched(const std::vector<std::string>& args, const std::filesystem::path& folder,
                              const std::function<bool(pid_t)>& watch,
                              std::chrono::seconds limit = std::chrono::seconds(600));
// The processor time a running process has used so far (user and system, all threads), in seconds;
// negative when it cannot be read.
double ProcessorSeconds(pid_t process);

}  // namespace testing_support
