// Numbers written on the command line and in scripts: the whole text must be the number.
#pragma once

#include <optional>
#include <string_view>

namespace program {

// A whole number above 0 ("120"); none for "5x", "-3", "0", "" or one too large.
std::optional<long> PositiveCount(std::string_view text);
// A finite number above 0 (seconds "0.5", a factor "2"); none for "abc", "1s", "-1", "0", "inf".
std::optional<double> PositiveNumber(std::string_view text);
// A number from 0 to 1, both included ("0.25", "1"); none for "1.5", "-0.1", "nan".
std::optional<double> Fraction(std::string_view text);
// A whole number other than 0, either sign ("3", "-2"); none for "0", "1.5", "".
std::optional<long> NonZeroCount(std::string_view text);

}  // namespace program
