/*
 * Reads a text as a number in Whole, after which each public function narrows the range; failing
 * either step gives nullopt.
 */
#include "Program/Numbers.h"

#include <charconv>
#include <cmath>

namespace program {

namespace {
template <class T>
std::optional<T> Whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "5x" leaves at before end; an
    // overflow comes back as an error.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<long> PositiveCount(std::string_view text) {
    const std::optional<long> count = Whole<long>(text);
    return count && *count > 0 ? count : std::nullopt;
}

std::optional<double> PositiveNumber(std::string_view text) {
    const std::optional<double> value = Whole<double>(text);
    // from_chars also reads "inf" and "nan", hence the finiteness check.
    return value && std::isfinite(*value) && *value > 0 ? value : std::nullopt;
}

std::optional<double> Fraction(std::string_view text) {
    const std::optional<double> value = Whole<double>(text);
    // NaN fails both comparisons.
    return value && *value >= 0 && *value <= 1 ? value : std::nullopt;
}

std::optional<long> NonZeroCount(std::string_view text) {
    const std::optional<long> count = Whole<long>(text);
    return count && *count != 0 ? count : std::nullopt;
}

}  // namespace program
