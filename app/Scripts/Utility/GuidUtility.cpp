/*
 * Derives ids from random bytes: NewGuidBytes supplies 16 of them, which GenerateUniqueText folds
 * into short text and NewGuid prints as hex.
 */
#include "Utility/GuidUtility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "engine/Crypto.h"

using namespace engine;

namespace {
// A version 4 (random) GUID.
std::array<uint8_t, 16> NewGuidBytes() {
    std::array<uint8_t, 16> b{};
    Crypto::RandomBytes(b);
    // Puts the version 4 in the high nibble: 0xAB becomes 0x4B. The next line sets the variant
    // bits.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    return b;
}
}  // namespace

std::string GuidUtility::GenerateUniqueText(int num) {
    // Modulo 35 over a 36-character alphabet: its last letter never occurs.
    static constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    // With num at most 8, the highest index below is 8 + 7 = 15, the last byte.
    num = std::clamp(num, 0, 8);
    const auto b = NewGuidBytes();
    std::string text;
    // Bytes 200 and 100 give 300 % 35 = 20, the letter k.
    for (int i = 0; i < num; ++i) text.push_back(kAlphabet[(b[num + i] + b[i]) % 35]);
    return text;
}

std::string GuidUtility::NewGuid() {
    const auto b = NewGuidBytes();
    const std::string hex = Crypto::ToHex(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}
