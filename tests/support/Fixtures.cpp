/*
 * Reads whole fixture files as bytes; FixtureText copies the same bytes into a string,
 * unconverted.
 */
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

std::vector<uint8_t> FixtureBytes(std::string_view relativePath) {
    const std::filesystem::path path = std::filesystem::path(QUILLANE_TEST_FIXTURES_DIR) / relativePath;
    std::ifstream in(path, std::ios::binary);
    // EXPECT_TRUE does not stop the function: an unreadable file fails the test and comes back as
    // empty.
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FixtureText(std::string_view relativePath) {
    const std::vector<uint8_t> bytes = FixtureBytes(relativePath);
    return {bytes.begin(), bytes.end()};
}

}  // namespace testing_support
