/*
 * Lists the shared libraries loaded into the test process and checks that the engine is among them
 * and the app is not.
 */
#include <gtest/gtest.h>

#include <link.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    // The C callback cannot capture, so the vector travels through `out`; returning 0 continues
    // the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name.
            if (info->dlpi_name != nullptr && *info->dlpi_name != '\0') {
                static_cast<std::vector<std::string>*>(out)->push_back(
                    std::filesystem::path(info->dlpi_name).filename().string());
            }
            return 0;
        },
        &names);
    return names;
}

// The engine is tested alone: nothing of the layers above it is loaded into its suite.
TEST(LayeringTest, TheEngineSuiteLoadsTheEngineAndNotTheApp) {
    const std::vector<std::string> loaded = LoadedLibraries();
    // Shows that the list works, which gives the next check its meaning.
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), QUILLANE_ENGINE_LIBRARY), loaded.end());
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), QUILLANE_APP_LIBRARY), loaded.end())
        << "the app library is loaded";
}

}  // namespace
