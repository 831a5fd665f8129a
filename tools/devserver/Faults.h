// Faults the devserver injects for tests, set over its control address:
//   POST   /devserver/faults  {"path": "Api/Config/GetConfig", "kind": "status", "value": 500, "count": 1}
//   DELETE /devserver/faults  (clears them all)
// path is the start of the request path without its leading "/" ("" matches every path); count is
// how many requests it hits (default 1, -1 for every one). Kinds: "delay" (value milliseconds before
// the reply), "slow" (an asset file's body comes in 20 pieces spread over value milliseconds),
// "status" (the reply is that HTTP status, e.g. 401 for a download), "cut" (the headers
// announce a body, then the connection closes), "truncate" (half of the body, then the connection
// closes), "expire-session" (the device's sessions expire before the request is answered),
// "expire-codes" (every verification code issued so far is past its lifetime when the request is answered).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Fault {
    enum class Kind { Delay, Slow, Status, Cut, Truncate, ExpireSession, ExpireCodes };
    std::string path;
    Kind kind = Kind::Status;
    int value = 0;
    int count = 1;
};

class Faults {
public:
    // Reads a fault from its JSON text; null with the reason in error when it is not one.
    static std::optional<Fault> Parse(const std::string& json, std::string& error);

    void Add(Fault fault);
    void Clear();
    // The first fault for that path, counted as used.
    std::optional<Fault> Take(const std::string& path);

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace devserver
