#include "Utility/StringUtility.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

constexpr char32_t kFirstHan = 0x4E00;
constexpr char32_t kLastHan = 0x9FA5;

struct Utf8Char {
    char32_t code;
    std::size_t offset;
};

// The characters of a UTF-8 text; a byte that starts no valid sequence is one character U+FFFD.
std::vector<Utf8Char> Characters(std::string_view text) {
    std::vector<Utf8Char> chars;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t size = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = size == 1 ? lead : lead & (0x7F >> size);
        bool valid = size != 0 && i + size <= text.size();
        for (std::size_t k = 1; valid && k < size; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            size = 1;
            code = 0xFFFD;
        }
        chars.push_back({code, i});
        i += size;
    }
    return chars;
}

// The text of the first `count` characters.
std::string_view Prefix(std::string_view text, const std::vector<Utf8Char>& chars, std::size_t count) {
    return text.substr(0, count < chars.size() ? chars[count].offset : text.size());
}

// The index of the first character whose running width exceeds `length`; the count when all fit.
template <class Width>
std::size_t FirstOver(const std::vector<Utf8Char>& chars, int length, Width width) {
    int total = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        total += width(chars[i].code);
        if (total > length) return i;
    }
    return chars.size();
}

bool IsHan(char32_t code) { return code >= kFirstHan && code <= kLastHan; }
bool IsUpper(char32_t code) { return code >= 'A' && code <= 'Z'; }
bool IsLatin(char32_t code) { return IsUpper(code) || (code >= 'a' && code <= 'z'); }
char Lower(char32_t code) { return static_cast<char>(IsUpper(code) ? code + ('a' - 'A') : code); }
char Upper(char32_t code) { return static_cast<char>(IsLatin(code) && !IsUpper(code) ? code - ('a' - 'A') : code); }

// The order of the sort keys (initials, "_", index digits): letters alphabetically regardless of
// case with "_" before every letter, and the index digits compared as text.
bool KeyLess(const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return Lower(static_cast<unsigned char>(c)); };
    return std::ranges::lexicographical_compare(a, b, {}, lower, lower);
}

}  // namespace

char StringUtility::Initial(char32_t han) { return strChineseFirstPY[han - kFirstHan]; }

int StringUtility::GetStringLength(std::string_view str) {
    int length = 0;
    for (const Utf8Char& c : Characters(str)) length += c.code > 128 ? 2 : 1;
    return length;
}

std::string StringUtility::GetChineseSpell(std::string_view strText) {
    std::string spell;
    for (const Utf8Char& c : Characters(strText)) {
        if (IsLatin(c.code))
            spell += Lower(c.code);
        else if (IsHan(c.code))
            spell += Initial(c.code);
    }
    return spell;
}

std::string StringUtility::GetChineseSpellFirstChar(std::string_view strText) {
    const std::vector<Utf8Char> chars = Characters(strText);
    if (chars.empty()) return {};
    const char32_t first = chars.front().code;
    if (IsLatin(first)) return std::string(1, Upper(first));
    if (IsHan(first)) return std::string(1, Initial(first));
    return std::string(Prefix(strText, chars, 1));
}

std::vector<std::string> StringUtility::SortForChineseSpell(const std::vector<std::string>& chineseData,
                                                            std::vector<int>& originalIndex) {
    std::vector<std::string> keys;
    keys.reserve(chineseData.size());
    for (std::size_t i = 0; i < chineseData.size(); ++i)
        keys.push_back(GetChineseSpell(chineseData[i]) + "_" + std::to_string(i));

    originalIndex.resize(chineseData.size());
    std::iota(originalIndex.begin(), originalIndex.end(), 0);
    std::ranges::sort(originalIndex, KeyLess, [&keys](int i) -> const std::string& { return keys[i]; });

    std::vector<std::string> sorted;
    sorted.reserve(chineseData.size());
    for (int i : originalIndex) sorted.push_back(chineseData[i]);
    return sorted;
}

std::vector<std::string> StringUtility::SortForChineseSpell(const std::vector<std::string>& chineseData,
                                                            std::vector<int>& originDataIndex,
                                                            std::vector<std::string>& firstSpellName) {
    std::vector<std::string> sorted = SortForChineseSpell(chineseData, originDataIndex);
    firstSpellName.clear();
    char previous = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::string spell = GetChineseSpell(sorted[i]);
        const char initial = spell.empty() ? '_' : Upper(static_cast<unsigned char>(spell.front()));
        firstSpellName.push_back(i == 0 || initial != previous ? std::string(1, initial) : std::to_string(i));
        previous = initial;
    }
    return sorted;
}

std::string StringUtility::GetString(std::string_view str, int length, bool flg) {
    const std::vector<Utf8Char> chars = Characters(str);
    const std::size_t over = FirstOver(chars, length, [](char32_t code) { return code < 128 ? 1 : 2; });
    if (over == chars.size()) return std::string(str);
    return std::string(Prefix(str, chars, over)) + (flg ? "..." : "");
}

std::string StringUtility::CutString(std::string_view str, int length, bool appendText) {
    const std::vector<Utf8Char> chars = Characters(str);
    const std::size_t over = FirstOver(chars, length, [](char32_t code) { return IsHan(code) ? 2 : 1; });
    if (over == chars.size()) return std::string(str);
    const std::size_t kept = over + 1;
    if (!appendText) return std::string(Prefix(str, chars, kept));
    // A cut after the first character has fewer than two characters to replace.
    return std::string(Prefix(str, chars, kept - std::min<std::size_t>(kept, 2))) + "...";
}
