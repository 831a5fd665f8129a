/*
 * Checks that a logged line raises a test failure when it holds a known secret or a signed link,
 * and raises none otherwise. Each case first makes a secret known, then logs inside FailuresOf,
 * which catches and counts the failures raised, so an expected failure does not fail the test
 * itself.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/Debug.h"
#include "support/EngineFixture.h"
#include "support/LogSecretsCheck.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;
using testing_support::LogSecretsCheck;

namespace {

using LogSecretsCheckTest = testing_support::EngineFixture;

// The test failures the lines logged by `log` raise, on any thread.
int FailuresOf(const std::function<void()>& log) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        // The reporter catches failures only while it lives, so whatever log() starts must finish
        // before this scope closes.
        log();
    }
    return failures.size();
}

TEST_F(LogSecretsCheckTest, ALineWithAKnownSecretOrASignedLinkFailsTheTest) {
    // Nothing resets the values between rows: the storage key of the first row is still set in the
    // last one, so the lines expected to pass must hold none of the earlier secrets.
    const struct {
        const char* what;
        std::function<void()> know;
        std::string line;
        bool fails;
    } cases[] = {
        {"the storage key", [] { StorageHelper::Key = "drill-storage-key"; }, "cannot save under drill-storage-key",
         true},
        {"the bundle key", [] { StorageHelper::BundleKey = "drill-bundle-key"; }, "bundle drill-bundle-key refused",
         true},
        {"the session token", [] { APIHelper::SetAccessToken("drill-token-77"); }, "signed with drill-token-77", true},
        {"a secret a test adds", [] { LogSecretsCheck::AddSecret("drill-sk-secret"); }, "sk=drill-sk-secret", true},
        {"a signed link", [] {}, "GET https://cdn.example/a.png?e=1767000000&token=ak:Zm9v failed", true},
        {"a link without a signature", [] {}, "GET https://cdn.example/a.png?w=2 failed", false},
        {"a text too short to be a secret", [] { LogSecretsCheck::AddSecret("abc"); }, "abc", false},
        {"no secret", [] {}, "the car list is stored", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.know();
        EXPECT_EQ(FailuresOf([&] { Debug::LogWarning(c.line); }), c.fails ? 1 : 0);
    }
}

TEST_F(LogSecretsCheckTest, LinesOfOtherThreadsAreCheckedAgainstWhatTheRunKnows) {
    StorageHelper::Key = "drill-worker-key";
    Debug::Log("noted");  // the main thread notes the key
    // join() ends the worker before the lambda returns, so its failure falls inside the
    // interception and is counted.
    EXPECT_EQ(FailuresOf([] { std::thread([] { Debug::LogError("worker: drill-worker-key"); }).join(); }), 1);
}

}  // namespace
