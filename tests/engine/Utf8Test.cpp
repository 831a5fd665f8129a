#include <gtest/gtest.h>

#include <string_view>

#include "engine/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8Test, CountsCutsAndStepsBackByCodePointsNotBytes) {
    struct Case {
        std::string_view text;
        size_t count;          // code points
        size_t firstTwoBytes;  // bytes of the first two code points
        size_t lastStart;      // where the last code point starts
    };
    const Case cases[] = {
        {"", 0, 0, 0},           {"ab", 2, 2, 1},           {"车型", 2, 6, 3},
        {"a车b", 3, 4, 4},       {"x\U0001F697y", 3, 5, 5},  // a four-byte code point
        {"\U0001F697", 1, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::CodePointCount(c.text), c.count) << c.text;
        EXPECT_EQ(utf8::PrefixBytes(c.text, 2), c.firstTwoBytes) << c.text;
        EXPECT_EQ(utf8::LastCodePointStart(c.text), c.lastStart) << c.text;
    }
}

}  // namespace
