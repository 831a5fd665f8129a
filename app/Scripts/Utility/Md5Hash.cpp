#include "Utility/Md5Hash.h"

#include <span>

#include "engine/Crypto.h"
#include "engine/Utf8.h"

using namespace engine;

namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string Md5Hash::GetMd5Hash(std::string_view input) { return Crypto::Md5Hex(Crypto::BytesOf(input)); }

std::string Md5Hash::GetMd5Hash16X(std::string_view input) {
    const auto digest = Crypto::Md5(Crypto::BytesOf(input));
    return Crypto::ToHex(std::span(digest).subspan(4, 8), HexCase::Upper);
}

std::optional<std::vector<uint8_t>> Md5Hash::ToHexByte(std::string_view hexString) {
    std::string digits;
    for (char c : hexString)
        if (c != ' ') digits.push_back(c);
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (size_t i = 0; i < digits.size(); i += 2) {
        int high = Crypto::HexDigitValue(digits[i]), low = Crypto::HexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::string Md5Hash::Md5Sum(std::string_view input) {
    // One "?" per UTF-8 encoded character outside ASCII: its lead byte counts, its continuation bytes do not.
    std::string ascii;
    for (char c : input) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80)
            ascii.push_back(c);
        else if (utf8::IsLead(c))
            ascii.push_back('?');
    }
    return Crypto::Md5Hex(Crypto::BytesOf(ascii), HexCase::Upper);
}

bool Md5Hash::VerifyMd5Hash(std::string_view input, std::string_view hash) {
    const std::string expected = GetMd5Hash(input);
    if (hash.size() != expected.size()) return false;
    for (size_t i = 0; i < hash.size(); ++i)
        if (Lower(hash[i]) != expected[i]) return false;
    return true;
}
