/*
 * Exercises Result as a return type: Half makes a value or an error, and HalfText and Check hand
 * its error on to callers of other value types. The tests then read both outcomes through the bool
 * test, the dereference, Error and Value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/Result.h"

using namespace engine;

namespace {

// Half(8) gives 4 and Half(7) fails with "7 is odd" at "n". Negative odd numbers fail too, since
// -3 % 2 is -1.
Result<int> Half(int n) {
    if (n % 2 != 0) return Error{std::to_string(n) + " is odd", "n"};
    return n / 2;
}

// A failure passes on unchanged through a caller of another value type.
Result<std::string> HalfText(int n) {
    Result<int> half = Half(n);
    if (!half) return half.Error();
    return std::to_string(*half);
}

Result<void> Check(int n) {
    if (Result<int> half = Half(n); !half) return half.Error();
    return {};
}

TEST(ResultTest, CarriesTheValueOrTheErrorAndPassesErrorsOn) {
    const Result<std::string> even = HalfText(8);
    ASSERT_TRUE(even);
    EXPECT_EQ(*even, "4");
    EXPECT_EQ(even->size(), 1u);
    EXPECT_TRUE(even.Error().message.empty()) << "a success has no error";

    const Result<std::string> odd = HalfText(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error().message, "7 is odd");
    EXPECT_EQ(odd.Error().where, "n");
    // Asking a failure for its value throws instead of returning a default.
    EXPECT_THROW(static_cast<void>(odd.Value()), std::bad_variant_access);

    EXPECT_TRUE(Check(2));
    EXPECT_TRUE(Check(2).Error().message.empty());
    EXPECT_EQ(Check(3).Error().message, "3 is odd");
}

TEST(ResultTest, AValueMovesOut) {
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    // Value is called on an rvalue so that the pointer is moved out; a unique_ptr cannot be
    // copied.
    const std::unique_ptr<int> taken = std::move(owned).Value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 5);
}

}  // namespace
