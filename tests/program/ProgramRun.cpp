/*
 * Starts a program as a child process, polls it until it ends or is killed, and gives back its
 * exit status, output and running time. The Quillane calls form a chain: RunQuillane passes a
 * killNow that says no, RunQuillaneKilledWhen wraps killNow into a watch, and RunQuillaneWatched
 * builds the command line for RunInFolder, which does the work. RunDevServer calls RunInFolder
 * directly, with an input file. Output passes through files in the run folder that are truncated
 * at the start, so a later run in the same folder replaces them.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {
// A file that cannot be opened and an empty one both give an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts words (no shell) in folder, the input file (when there is one) on its standard input and its
// output into files there, and waits for it, killing it when watch says so or after the limit.
ProgramRun RunInFolder(std::vector<std::string> words, const std::filesystem::path& folder,
                       const std::filesystem::path& input, const std::function<bool(pid_t)>& watch,
                       std::chrono::seconds limit) {
    std::filesystem::create_directories(folder);
    const std::string out = (folder / "stdout").string(), err = (folder / "stderr").string();
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change before the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!input.empty()) posix_spawn_file_actions_addopen(&files, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: the opens come first, so a relative folder or
    // input still resolves against the caller's directory.
    posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        run.err = "cannot start " + words[0];
        return run;
    }
    int status = 0;
    // waitpid gives 0 while the child runs. After SIGKILL the second wait collects the child, and
    // its status holds no exit code, so run.status becomes -1.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (watch(child) || std::chrono::steady_clock::now() - start > limit) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.took = std::chrono::steady_clock::now() - start;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
}
}  // namespace

ProgramRun RunQuillane(const std::vector<std::string>& args, const std::filesystem::path& folder,
                       std::chrono::seconds limit) {
    return RunQuillaneKilledWhen(
        args, folder, [] { return false; }, limit);
}

ProgramRun RunQuillaneKilledWhen(const std::vector<std::string>& args, const std::filesystem::path& folder,
                                 const std::function<bool()>& killNow, std::chrono::seconds limit) {
    return RunQuillaneWatched(
        args, folder, [&killNow](pid_t) { return killNow(); }, limit);
}

ProgramRun RunQuillaneWatched(const std::vector<std::string>& args, const std::filesystem::path& folder,
                              const std::function<bool(pid_t)>& watch, std::chrono::seconds limit) {
    std::vector<std::string> words{QUILLANE_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return RunInFolder(std::move(words), folder, {}, watch, limit);
}

double ProcessorSeconds(pid_t process) {
    // After the command's closing parenthesis: state, then 10 fields before utime and stime.
    const std::string stat = ReadAll("/proc/" + std::to_string(process) + "/stat");
    // The command name may itself hold a closing parenthesis, so the last one counts. For a
    // process that is gone the text is empty and the result is -1.
    const size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(end + 1));
    std::string skipped;
    for (int i = 0; i < 11; ++i) fields >> skipped;
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    // The fields count clock ticks: 150 user and 50 system at 100 ticks a second make 2.0 seconds.
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

ProgramRun RunDevServer(std::vector<std::string> args, const std::string& input, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // child opens the file.
    std::ofstream(folder / "stdin") << input;
    args.insert(args.begin(), DEVSERVER_BINARY);
    return RunInFolder(
        std::move(args), folder, folder / "stdin", [](pid_t) { return false; }, std::chrono::seconds(60));
}

}  // namespace testing_support
