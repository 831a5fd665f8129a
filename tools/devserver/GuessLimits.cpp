/*
 * Keeps a queue of miss times for each phone and client in one map; Allowed only reads and prunes
 * them, so a wrong guess counts once Miss is called.
 */
#include "GuessLimits.h"

namespace devserver {

// Needs mutex_ held. The oldest times are at the front: a miss at 1000 counts until 4599 and is
// dropped at 4600.
size_t GuessLimits::Recent(const std::string& key, int64_t now) {
    auto it = misses_.find(key);
    if (it == misses_.end()) return 0;
    while (!it->second.empty() && it->second.front() <= now - kWindowSeconds) it->second.pop_front();
    const size_t count = it->second.size();
    if (count == 0) misses_.erase(it);
    return count;
}

bool GuessLimits::Allowed(const std::string& phone, const std::string& client) {
    std::lock_guard lock(mutex_);
    const int64_t now = clock_();
    // The prefixes keep a phone and a client with the same text apart.
    return Recent("phone " + phone, now) < kMissesPerPhone && Recent("client " + client, now) < kMissesPerClient;
}

void GuessLimits::Miss(const std::string& phone, const std::string& client) {
    std::lock_guard lock(mutex_);
    const int64_t now = clock_();
    misses_["phone " + phone].push_back(now);
    misses_["client " + client].push_back(now);
}

}  // namespace devserver
