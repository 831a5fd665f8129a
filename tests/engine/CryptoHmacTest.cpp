/*
 * Checks HMAC-SHA1 and HMAC-SHA256 against known digests by running one table of keys and messages
 * through two small hex wrappers.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/Crypto.h"

using engine::Crypto;

namespace {

// Builds the keys that the vectors describe as one byte repeated, such as 20 times 0x0b.
std::vector<uint8_t> Repeat(uint8_t byte, size_t count) { return std::vector<uint8_t>(count, byte); }

// Copies the viewed bytes into a vector, so a table row owns its data.
std::vector<uint8_t> Bytes(std::string_view text) {
    auto span = Crypto::BytesOf(text);
    return {span.begin(), span.end()};
}

// This wrapper and the next share one signature, which lets a table row choose its hash by
// function pointer.
std::string Sha1Hex(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    return Crypto::ToHex(Crypto::HmacSha1(key, data));
}
std::string Sha256Hex(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    return Crypto::ToHex(Crypto::HmacSha256(key, data));
}

// RFC 2202 section 3 (SHA-1), RFC 4231 section 4 (SHA-256) and the empty key and message, checked
// with Python's hmac module.
TEST(CryptoHmacTest, MatchesPublishedVectors) {
    struct Case {
        // The function under test for this row, so both hashes go through the same loop.
        std::string (*hmac)(std::span<const uint8_t>, std::span<const uint8_t>);
        std::vector<uint8_t> key, data;
        const char* hex;
    };
    // A digest has two hex digits per byte: 40 for the 20 bytes of SHA-1, 64 for the 32 bytes of
    // SHA-256.
    const Case cases[] = {
        {Sha1Hex, {}, {}, "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
        {Sha1Hex, Repeat(0x0b, 20), Bytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Sha1Hex, Bytes("Jefe"), Bytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        // A key longer than the 64-byte block is hashed first.
        {Sha1Hex, Repeat(0xaa, 80), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {Sha256Hex, {}, {}, "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
        {Sha256Hex, Repeat(0x0b, 20), Bytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {Sha256Hex, Bytes("Jefe"), Bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Sha256Hex, Repeat(0xaa, 131), Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    // The wrapper returns a std::string, so this compares text and not pointers. The expected
    // digest is printed on failure to tell which row broke.
    for (const Case& c : cases) EXPECT_EQ(c.hmac(c.key, c.data), c.hex) << c.hex;
}

}  // namespace
