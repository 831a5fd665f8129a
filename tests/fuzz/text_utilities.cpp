// The pinyin and text utilities over arbitrary bytes: widths, initials, cutting and pinyin ordering
// of the lines of the input. The first byte is the cutting width.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Utility/StringUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without this return an empty input would have no width byte to read, and size - 1 below
    // would wrap round to a huge length.
    if (size == 0) return 0;
    const int width = data[0];
    const std::string_view text = fuzz::Text(std::span(data + 1, size - 1));
    (void)StringUtility::GetStringLength(text);
    (void)StringUtility::GetChineseSpell(text);
    (void)StringUtility::GetChineseSpellFirstChar(text);
    for (const bool flag : {false, true}) {
        (void)StringUtility::GetString(text, width, flag);
        (void)StringUtility::CutString(text, width, flag);
    }
    std::vector<std::string> lines;
    // The <= keeps what follows the last newline, even when it is empty: "a\n" gives "a" and "",
    // and an empty text gives one empty line. With no newline left, std::min turns npos into
    // text.size(), so start ends one past it and the loop stops.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<int> order;
    std::vector<std::string> initials;
    const auto sorted = StringUtility::SortForChineseSpell(lines, order, initials);
    if (sorted.size() != lines.size() || order.size() != lines.size() || initials.size() != lines.size())
        __builtin_trap();
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The range tests come first, so lines is not indexed with a position outside it.
        if (order[i] < 0 || static_cast<std::size_t>(order[i]) >= lines.size() || lines[order[i]] != sorted[i])
            __builtin_trap();
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
