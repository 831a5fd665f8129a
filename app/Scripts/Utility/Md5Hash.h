// MD5 texts for file and cache names, request signatures and report de-duplication.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Md5Hash {
public:
    Md5Hash() = delete;

    // MD5 of the UTF-8 bytes: 32 lower-case hex digits.
    static std::string GetMd5Hash(std::string_view input);
    // MD5 of the UTF-8 bytes: digest bytes 4 to 11 as 16 upper-case hex digits.
    static std::string GetMd5Hash16X(std::string_view input);
    // Spaces removed, each pair of hex digits (either case) one byte; null unless the rest is an
    // even number of hex digits.
    static std::optional<std::vector<uint8_t>> ToHexByte(std::string_view hexString);
    // MD5 of the ASCII text, each character above 127 counting as "?": 32 upper-case hex digits.
    static std::string Md5Sum(std::string_view input);
    // GetMd5Hash(input) equals hash, ignoring letter case.
    static bool VerifyMd5Hash(std::string_view input, std::string_view hash);
};
