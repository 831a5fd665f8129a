// Version texts of the server's applicability rules: the input split at its first newline into a
// minimum and a maximum version. An empty range bound admits every version.
#include <cstdint>
#include <span>
#include <string_view>

#include "FuzzInput.h"
#include "Utility/ValidUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(std::span(data, size));
    const std::size_t cut = text.find('\n');
    const std::string_view minimum = text.substr(0, cut);
    const std::string_view maximum = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    (void)ValidUtility::ValidVersion(minimum, maximum);
    (void)ValidUtility::ValidVersion(maximum, minimum);
    if (!ValidUtility::ValidVersion("", "")) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
