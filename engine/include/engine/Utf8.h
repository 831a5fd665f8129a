// Code points of UTF-8 text: counted by their lead bytes, and decoded.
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

// Decodes one code point at i and moves past it; malformed bytes read as U+FFFD.
inline char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace engine::utf8
