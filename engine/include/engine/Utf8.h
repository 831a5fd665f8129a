// Code points of UTF-8 text, counted by their lead bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// A byte that starts a code point (not a continuation byte).
inline bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

inline size_t CodePointCount(std::string_view s) {
    size_t count = 0;
    for (char c : s) count += IsLead(c) ? 1 : 0;
    return count;
}

// Bytes taken by the first `count` code points.
inline size_t PrefixBytes(std::string_view s, size_t count) {
    for (size_t i = 0; i < s.size(); ++i)
        if (IsLead(s[i]) && count-- == 0) return i;
    return s.size();
}

// Where the last code point starts; 0 for empty text.
inline size_t LastCodePointStart(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && !IsLead(s[--i])) {
    }
    return i;
}

}  // namespace engine::utf8
