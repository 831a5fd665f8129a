// Digests, Base64 and secure random bytes (OpenSSL underneath).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HexCase { Lower, Upper };

class Crypto {
public:
    // The bytes of a text as they are (UTF-8 for the app's texts).
    static std::span<const uint8_t> BytesOf(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }

    // --- digests
    static std::array<uint8_t, 16> Md5(std::span<const uint8_t> data);
    // MD5 as 32 hex digits, two per byte in digest order.
    static std::string Md5Hex(std::span<const uint8_t> data, HexCase letters = HexCase::Lower);

    // Two hex digits per byte, no separators.
    static std::string ToHex(std::span<const uint8_t> bytes, HexCase letters = HexCase::Lower);
    // The value 0-15 of a hex digit of either case; -1 for any other character.
    static int HexDigitValue(char c);

    // --- Base64: standard alphabet, "=" padding, no line breaks
    static std::string Base64Encode(std::span<const uint8_t> data);
    // Null unless the text is Base64 exactly as Base64Encode writes it (no white space).
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

    // --- randomness from the system's secure generator
    static void RandomBytes(std::span<uint8_t> out);

    // --- message authentication
    // HMAC-SHA1 (RFC 2104) of the data under the key; any key length, the empty key included.
    static std::array<uint8_t, 20> HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data);
    // HMAC-SHA256 (RFC 2104, FIPS 180-4), likewise.
    static std::array<uint8_t, 32> HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);
};

}  // namespace engine
