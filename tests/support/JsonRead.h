// Records read from JSON texts in tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "engine/Json.h"

namespace testing_support {

// The T the text reads as; a text that does not read fails the test and gives a value-initialised T.
template <class T>
T ReadJson(std::string_view text) {
    engine::Result<T> read = engine::json::FromJson<T>(text);
    EXPECT_TRUE(read) << read.Error().message;
    return read ? std::move(read).Value() : T{};
}

}  // namespace testing_support
