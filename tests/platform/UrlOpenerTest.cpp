/*
 * Runs the desktop URL opener against a shell script named xdg-open that is put first on PATH,
 * then reads back what the script logged. The script runs as a process of its own, so the test
 * polls for its log. PATH belongs to the whole test process, so it is restored before the check
 * that can end the test early. A second test looks at which opener is current after an engine
 * reset.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "platform/UrlOpener.h"

namespace {

// The desktop opener starts "xdg-open" found on PATH; a stand-in script records its arguments.
TEST(UrlOpenerTest, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    const auto dir = std::filesystem::temp_directory_path() / ("urlopener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto log = dir / "args";
    {
        // The arguments go to a part file renamed when complete, so the log appears whole.
        const std::string part = (dir / "args.part").string();
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << part << "'; done\nmv '" << part
               << "' '" << log.string() << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    platform::DesktopUrlOpener opener;
    // A shell would split this address at the space and the semicolon and run touch, which would
    // leave a file named pwned in the working directory.
    const std::string url = "https://example.com/a b;$(touch pwned)&c='d'";
    EXPECT_TRUE(opener.Open(url));
    EXPECT_FALSE(opener.Open("ftp://example.com"));
    ::setenv("PATH", oldPath.c_str(), 1);

    std::string line, all;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(log)) << "the opener ran";
    std::ifstream in(log);
    std::getline(in, line);
    EXPECT_EQ(line, url);
    EXPECT_FALSE(std::getline(in, all)) << "one argument only";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
    std::filesystem::remove_all(dir);
}

TEST(UrlOpenerTest, TheEngineResetPutsTheDesktopOpenerBack) {
    platform::UrlOpener::SetCurrent(std::make_unique<platform::RecordingUrlOpener>());
    engine::Engine::Reset();
    // The cast is on a pointer, so another opener type gives null and a failed check, not an
    // exception.
    EXPECT_TRUE(dynamic_cast<platform::DesktopUrlOpener*>(&platform::UrlOpener::Current()));
}

}  // namespace
