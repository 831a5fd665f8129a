#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "platform/UrlOpener.h"

namespace {

// The desktop opener starts "xdg-open" found on PATH; a stand-in script records its arguments.
TEST(UrlOpenerTest, TheDesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    const auto dir = std::filesystem::temp_directory_path() / ("urlopener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto log = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string() << "'; done\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    platform::DesktopUrlOpener opener;
    const std::string url = "https://example.com/a b;$(touch pwned)&c='d'";
    EXPECT_TRUE(opener.Open(url));
    EXPECT_FALSE(opener.Open("ftp://example.com"));
    ::setenv("PATH", oldPath.c_str(), 1);

    std::string line, all;
    for (int tries = 0; tries < 200 && !std::filesystem::exists(log); ++tries) ::usleep(10000);
    ::usleep(50000);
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
    EXPECT_TRUE(dynamic_cast<platform::DesktopUrlOpener*>(&platform::UrlOpener::Current()));
}

}  // namespace
