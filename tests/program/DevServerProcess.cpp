/*
 * Starts the devserver with posix_spawn, waits until it has written its port to a file, and ends
 * it with SIGTERM. The constructor and Stop share pid_, where 0 means there is no child to signal
 * or wait for. Log rereads the file that takes the child's output, and CodeFor searches that text.
 */
#include "DevServerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

DevServerProcess::DevServerProcess(std::filesystem::path data, std::filesystem::path log,
                                   std::vector<std::string> options)
    : log_(std::move(log)) {
    std::filesystem::create_directories(log_.parent_path());
    const std::filesystem::path portFile = log_.string() + ".port";
    // A port file left by an earlier run with the same log path would end the wait below with an
    // old port.
    std::filesystem::remove(portFile);
    std::vector<std::string> words{DEVSERVER_BINARY, "--content",   SAMPLE_CONTENT_DIR, "--data",
                                   data.string(),    "--port-file", portFile.string()};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change between here and the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Appending keeps the output of earlier runs. The order matters: stderr is joined to stdout
    // once that points to the log.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        pid_ = 0;
        ADD_FAILURE() << "cannot start " << words[0];
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(portFile);
        if (in >> port_ && port_ > 0) return;
        int status = 0;
        // A child that ended early is reaped here. After a timeout pid_ stays set, so Stop still
        // ends the child.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the devserver did not listen:\n" << Log();
}

DevServerProcess::~DevServerProcess() { Stop(); }

bool DevServerProcess::AddFault(const std::string& json) const {
    httplib::Client client("127.0.0.1", port_);
    const auto reply = client.Post("/devserver/faults", json, "application/json");
    return reply && reply->status == 200;
}

std::string DevServerProcess::Log() const {
    std::ifstream in(log_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DevServerProcess::CodeFor(const std::string& phone) const {
    const std::string log = Log(), mark = "verification code for " + phone + ": ";
    // Searching from the end finds the newest code when the phone has several; the code is the six
    // characters after the mark.
    const size_t at = log.rfind(mark);
    return at == std::string::npos ? std::string() : log.substr(at + mark.size(), 6);
}

int DevServerProcess::Stop() {
    // A pid of 0 would make kill signal the test's own process group. The destructor also comes
    // through here after an explicit Stop.
    if (pid_ == 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
