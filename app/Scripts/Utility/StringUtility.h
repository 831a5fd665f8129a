// Display widths and cutting of mixed Chinese and Latin UTF-8 text, and ordering by pinyin
// initials (Latin letters in lower case, Chinese characters as upper-case initials).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class StringUtility {
public:
    // Characters, plus one for each character above code 128.
    static int GetStringLength(std::string_view str);
    // Latin letters in lower case and characters U+4E00..U+9FA5 as their upper-case initial;
    // everything else is dropped.
    static std::string GetChineseSpell(std::string_view strText);
    // The first character: upper-cased when Latin, its initial when Chinese, otherwise as it is.
    static std::string GetChineseSpellFirstChar(std::string_view strText);

    // The entries in pinyin order; originalIndex gets each output entry's index in chineseData.
    static std::vector<std::string> SortForChineseSpell(const std::vector<std::string>& chineseData,
                                                        std::vector<int>& originalIndex);
    // As above; firstSpellName gets, parallel to the output, the upper-cased initial ("_" for an
    // entry without initials) where a new initial begins and the position in decimal elsewhere.
    static std::vector<std::string> SortForChineseSpell(const std::vector<std::string>& chineseData,
                                                        std::vector<int>& originDataIndex,
                                                        std::vector<std::string>& firstSpellName);

    // Cuts to a width counting 2 for each character from code 128 up and 1 below: the characters
    // that fit, followed by "..." when flg; a text that fits is returned unchanged.
    static std::string GetString(std::string_view str, int length, bool flg);
    // Cuts to a width counting 2 for characters U+4E00..U+9FA5 and 1 for others, keeping the
    // character that exceeds it; with appendText its last two characters become "...".
    static std::string CutString(std::string_view str, int length, bool appendText);

private:
    // The table letter of a character U+4E00..U+9FA5.
    static char Initial(char32_t han);
    // The initial of each character U+4E00..U+9FA5, indexed by code point − 0x4E00.
    static const std::string_view strChineseFirstPY;
};
