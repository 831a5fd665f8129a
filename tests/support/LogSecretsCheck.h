// The check over every log line of a test run: a line holding a secret the run knows fails the test
// that logged it. Known are the session token, the storage and bundle keys and the storage signing
// secret (SK) of the web configuration as the app holds them at any point of the run, and whatever a
// test adds; signed asset links ("?e=<expiry>&token=…") are refused whatever they sign. Texts shorter
// than kShortest bytes are too common to count as secrets. The test main installs it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

class LogSecretsCheck {
public:
    static constexpr std::size_t kShortest = 5;

    // Observes every log line from now on and notes the app's secrets at each test's start and end.
    static void Install();
    // A secret known to the run from now on (a reply key, a token a server holds).
    static void AddSecret(std::string_view secret);
    // What a line gives away: the secret or signed link it holds; empty when none.
    static std::string Leak(std::string_view line);
};

}  // namespace testing_support
