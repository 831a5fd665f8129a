/*
 * Keeps a process-wide set of secrets and matches every observed log line against it. Secrets come
 * in through AddSecret or from the installed reader, which is asked at each test's start and end
 * and again before each line is matched. Nothing is ever removed, so a secret that has since been
 * replaced is still refused.
 */
#include "support/LogSecretsCheck.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "engine/Debug.h"

namespace testing_support {

namespace {

std::mutex mutex;
std::set<std::string, std::less<>> secrets;
const std::thread::id mainThread = std::this_thread::get_id();
LogSecretsCheck::SecretsReader heldSecrets = nullptr;

void Add(std::string_view secret) {
    // Counted in bytes: "abcd" is dropped, "abcde" is kept.
    if (secret.size() < LogSecretsCheck::kShortest) return;
    std::lock_guard lock(mutex);
    secrets.emplace(secret);
}

void NoteHeldSecrets() {
    // A line logged on another thread skips the reader but is still matched against the secrets
    // noted so far.
    if (heldSecrets == nullptr || std::this_thread::get_id() != mainThread) return;
    for (const std::string& secret : heldSecrets()) Add(secret);
}

class SecretsListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { NoteHeldSecrets(); }
    void OnTestEnd(const ::testing::TestInfo&) override { NoteHeldSecrets(); }
};

}  // namespace

void LogSecretsCheck::Install(SecretsReader reader) {
    heldSecrets = reader;
    ::testing::UnitTest::GetInstance()->listeners().Append(new SecretsListener);
    engine::Debug::SetObserver([](const std::string& line, engine::LogType) {
        // Runs before Leak so that a secret changed since the test began is known for this very
        // line.
        NoteHeldSecrets();
        if (const std::string leak = Leak(line); !leak.empty())
            ADD_FAILURE() << "a log line gives away " << leak << ": " << line;
    });
}

void LogSecretsCheck::AddSecret(std::string_view secret) { Add(secret); }

std::string LogSecretsCheck::Leak(std::string_view line) {
    static const std::regex signedLink(R"([?&]e=[0-9]+&token=)");
    if (std::regex_search(line.begin(), line.end(), signedLink)) return "a signed link";
    std::lock_guard lock(mutex);
    for (const std::string& secret : secrets) {
        if (line.find(secret) != std::string_view::npos) return "the secret \"" + secret + "\"";
    }
    return {};
}

}  // namespace testing_support
