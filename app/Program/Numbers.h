// Numbers written on the command line and in scripts: the whole text must be the number.
#pragma once

#include <optional>
#include <string_view>

namespace program {

// A whole number above 0 ("120"); none for "5x", "-3", "0", "" or one too large.
std::optional<long> PositiveCount(std::string_view text);
// A finite number of seconds above 0 ("0.5", "10"); none for "abc", "1s", "-1", "0", "inf".
std::optional<double> PositiveSeconds(std::string_view text);

}  // namespace program
