// Wrong verification codes counted per phone and per client over a sliding hour: past its limit a
// phone or client is refused every code, the right one included, until its oldest miss is an hour old.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "DevStore.h"

namespace devserver {

class GuessLimits {
public:
    static constexpr int kMissesPerPhone = 10;
    static constexpr int kMissesPerClient = 30;
    static constexpr int64_t kWindowSeconds = 3600;

    explicit GuessLimits(Clock clock) : clock_(std::move(clock)) {}

    // Whether a guess for the phone from the client may be checked at all.
    bool Allowed(const std::string& phone, const std::string& client);
    void Miss(const std::string& phone, const std::string& client);

private:
    // How many misses of the key are within the window; older ones are forgotten.
    size_t Recent(const std::string& key, int64_t now);

    Clock clock_;
    std::mutex mutex_;
    std::map<std::string, std::deque<int64_t>> misses_;
};

}  // namespace devserver
