// The check over every log line of a test run: a line holding a secret the run knows fails the test
// that logged it. Known are the secrets the suite's reader gives at any point of the run (the app's
// suites: its session token, storage and bundle keys and storage signing secret) and whatever a test
// adds; signed asset links ("?e=<expiry>&token=…") are refused whatever they sign. Texts shorter than
// kShortest bytes are too common to count as secrets. The test main installs it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class LogSecretsCheck {
public:
    static constexpr std::size_t kShortest = 5;

    // The secrets a suite's code holds now; read on the main thread, where they change.
    using SecretsReader = std::vector<std::string> (*)();

    // Observes every log line from now on and, given a reader, notes what it reads at each test's
    // start and end and at each line.
    static void Install(SecretsReader heldSecrets = nullptr);
    // A secret known to the run from now on (a reply key, a token a server holds).
    static void AddSecret(std::string_view secret);
    // What a line gives away: the secret or signed link it holds; empty when none.
    static std::string Leak(std::string_view line);
};

}  // namespace testing_support
