// The built devserver as a child process on the generated sample content, for tests of the whole
// system: started on a free port with a data folder that outlives restarts, stopped by SIGTERM.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class DevServerProcess {
public:
    // Starts it (the test fails when it does not listen within 20 s); options go to the devserver.
    DevServerProcess(std::filesystem::path data, std::filesystem::path log, std::vector<std::string> options = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Port() const { return port_; }
    std::string MallAddress() const { return Address() + "mall/"; }
    // Sets a fault (the JSON of the devserver's control address); false when refused.
    bool AddFault(const std::string& json) const;
    // What the server wrote so far.
    std::string Log() const;
    // The last verification code it issued for the phone; empty when none.
    std::string CodeFor(const std::string& phone) const;
    // Stops it and waits for its end; its exit status, -1 when it was killed.
    int Stop();

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace testing_support
