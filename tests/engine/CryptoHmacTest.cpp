#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Crypto.h"

using engine::Crypto;

namespace {

std::vector<uint8_t> Repeat(uint8_t byte, size_t count) { return std::vector<uint8_t>(count, byte); }

std::vector<uint8_t> Bytes(std::string_view text) {
    auto span = Crypto::BytesOf(text);
    return {span.begin(), span.end()};
}

// RFC 2202 section 3 and the empty key and message, checked with Python's hmac module.
TEST(CryptoHmacTest, Sha1OfPublishedVectors) {
    struct Case {
        std::vector<uint8_t> key, data;
        const char* hex;
    };
    const Case cases[] = {
        {{}, {}, "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
        {Repeat(0x0b, 20), Bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Bytes("Jefe"), Bytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        // A key longer than the 64-byte block is hashed first.
        {Repeat(0xaa, 80), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"), "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    };
    for (const Case& c : cases) EXPECT_EQ(Crypto::ToHex(Crypto::HmacSha1(c.key, c.data)), c.hex) << c.hex;
}

}  // namespace
