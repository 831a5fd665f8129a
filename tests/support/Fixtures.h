// Input files kept under tests/fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The bytes of tests/fixtures/<relativePath>; the test fails when the file cannot be read.
std::vector<uint8_t> FixtureBytes(std::string_view relativePath);
std::string FixtureText(std::string_view relativePath);

}  // namespace testing_support
