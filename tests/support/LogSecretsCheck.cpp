#include "support/LogSecretsCheck.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "engine/Debug.h"
#include "Helper/ConfigHelper.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace testing_support {

namespace {

std::mutex mutex;
std::set<std::string, std::less<>> secrets;
const std::thread::id mainThread = std::this_thread::get_id();

void Add(std::string_view secret) {
    if (secret.size() < LogSecretsCheck::kShortest) return;
    std::lock_guard lock(mutex);
    secrets.emplace(secret);
}

// The app's secrets are read on the main thread only, where they change.
void NoteAppSecrets() {
    if (std::this_thread::get_id() != mainThread) return;
    Add(APIHelper::AccessToken());
    Add(StorageHelper::Key);
    Add(StorageHelper::BundleKey);
    Add(ConfigHelper::Content().Basics.SK);
}

class SecretsListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { NoteAppSecrets(); }
    void OnTestEnd(const ::testing::TestInfo&) override { NoteAppSecrets(); }
};

}  // namespace

void LogSecretsCheck::Install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SecretsListener);
    engine::Debug::SetObserver([](const std::string& line, engine::LogType) {
        NoteAppSecrets();
        if (const std::string leak = Leak(line); !leak.empty()) ADD_FAILURE() << "a log line gives away " << leak << ": " << line;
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
