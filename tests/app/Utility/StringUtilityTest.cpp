#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utility/StringUtility.h"
#include "support/EngineFixture.h"

namespace {

using StringUtilityTest = testing_support::EngineFixture;
using Texts = std::vector<std::string>;

TEST_F(StringUtilityTest, DisplayLengthCountsNonAsciiCharactersTwice) {
    struct Case {
        const char* text;
        int length;
    } cases[] = {{"车a", 3}, {"", 0}, {"abc", 3}, {"北京", 4}, {"é", 2}, {"\u0080", 1}};
    for (const Case& c : cases) EXPECT_EQ(StringUtility::GetStringLength(c.text), c.length) << c.text;
}

TEST_F(StringUtilityTest, SpellKeepsLatinLettersLowerCaseAndChineseInitialsUpperCase) {
    struct Case {
        const char* text;
        const char* spell;
    } cases[] = {
        {"北京X5", "BJx"},
        {"12345", ""},
        {"", ""},
        {"一丁七上下中车奥宝北京", "YDQSXZCABBJ"},
        {"重长", "ZZ"},
        {"Hello, 世界!", "helloSJ"},
        {"\u4DFF\u9FA6한", ""},  // just outside the table, another script
        {"\xff\xe4\xb8", ""},    // broken UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtility::GetChineseSpell(c.text), c.spell) << c.text;
    EXPECT_EQ(StringUtility::GetChineseSpell("\u9FA5").size(), 1u) << "the last table entry";
}

TEST_F(StringUtilityTest, PlaceAndBrandNamesSpellAsTheyAreRead) {
    const std::pair<const char*, const char*> names[] = {
        {"厦门", "XM"}, {"朝阳", "CY"},    {"北京", "BJ"},       {"上海", "SH"},    {"广州", "GZ"}, {"深圳", "SZ"},
        {"成都", "CD"}, {"西安", "XA"},    {"沈阳", "SY"},       {"杭州", "HZ"},    {"奥迪", "AD"}, {"宝马", "BM"},
        {"奔驰", "BC"}, {"大众", "DZ"},    {"丰田", "FT"},       {"比亚迪", "BYD"}, {"红旗", "HQ"}, {"蔚来", "WL"},
        {"传祺", "CQ"}, {"雪佛兰", "XFL"}, {"凯迪拉克", "KDLK"}, {"保时捷", "BSJ"},
    };
    for (const auto& [name, spell] : names) EXPECT_EQ(StringUtility::GetChineseSpell(name), spell) << name;
}

TEST_F(StringUtilityTest, FirstSpellCharIsUpperCaseOrTheCharacterItself) {
    struct Case {
        const char* text;
        const char* first;
    } cases[] = {{"北京", "B"}, {"abc", "A"}, {"Xy", "X"}, {"5系", "5"}, {"é!", "é"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(StringUtility::GetChineseSpellFirstChar(c.text), c.first) << c.text;
}

TEST_F(StringUtilityTest, SortsByInitialsWithLatinNamesInterleavedAndMarksEachNewInitial) {
    struct Case {
        const char* name;
        Texts entries;
        Texts sorted;
        std::vector<int> indices;
        Texts initials;
    } cases[] = {
        {"chinese and latin", {"北京", "abc", "安"}, {"安", "abc", "北京"}, {2, 1, 0}, {"A", "1", "B"}},
        {"province names",
         {"北京", "上海", "广东", "浙江", "四川", "安徽"},
         {"安徽", "北京", "广东", "四川", "上海", "浙江"},
         {5, 0, 2, 4, 1, 3},
         {"A", "B", "G", "S", "4", "Z"}},
        {"no initials first, shorter initials before longer",
         {"宝马", "b", "奔驰", "123", "Audi", "奥迪"},
         {"123", "奥迪", "Audi", "b", "奔驰", "宝马"},
         {3, 5, 4, 1, 2, 0},
         {"_", "A", "2", "B", "4", "5"}},
        {"equal spellings by index as text",
         Texts(12, "车"),
         Texts(12, "车"),
         {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9},
         {"C", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {"empty list", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> indices{99}, plainIndices;
        Texts initials{"stale"};
        EXPECT_EQ(StringUtility::SortForChineseSpell(c.entries, indices, initials), c.sorted);
        EXPECT_EQ(indices, c.indices);
        EXPECT_EQ(initials, c.initials);
        EXPECT_EQ(StringUtility::SortForChineseSpell(c.entries, plainIndices), c.sorted);
        EXPECT_EQ(plainIndices, c.indices);
    }
}

TEST_F(StringUtilityTest, GetStringCutsBeforeTheCharacterThatExceedsTheWidth) {
    struct Case {
        const char* text;
        int length;
        bool ellipsis;
        const char* cut;
    } cases[] = {
        {"abcdef", 4, true, "abcd..."}, {"abcd", 4, true, "abcd"}, {"北京欢迎", 5, false, "北京"},
        {"a北", 2, true, "a..."},       {"é", 1, false, ""},       {"", 3, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtility::GetString(c.text, c.length, c.ellipsis), c.cut) << c.text;
}

TEST_F(StringUtilityTest, CutStringKeepsTheCharacterThatExceedsTheWidth) {
    struct Case {
        const char* text;
        int length;
        bool ellipsis;
        const char* cut;
    } cases[] = {
        {"abcdef", 4, false, "abcde"},
        {"abcdef", 4, true, "abc..."},
        {"北京欢迎", 5, false, "北京欢"},
        {"北京欢迎", 5, true, "北..."},
        {"abcd", 4, true, "abcd"},
        {"éééé", 2, false, "ééé"},
        {"", 3, true, ""},
        {"ab", 0, true, "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtility::CutString(c.text, c.length, c.ellipsis), c.cut) << c.text;
}

}  // namespace
