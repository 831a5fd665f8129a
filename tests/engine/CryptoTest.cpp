/*
 * Pins the MD5, Base64 and XXTEA helpers to fixed expected values, then probes their edges. Texts
 * and hex strings are turned into byte vectors first, and results are compared as hex, Base64 or
 * bytes. The XXTEA table serves both directions, and its last row is also the ciphertext that the
 * refusal test damages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Xxtea.h"

using engine::Crypto;
using engine::HexCase;
using engine::Xxtea;

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    auto span = Crypto::BytesOf(text);
    return {span.begin(), span.end()};
}

// Reads two digits per byte, so "2f35" gives 0x2f, 0x35. An odd last digit is dropped, and
// std::stoi throws when a pair does not start with a hex digit.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(CryptoTest, Md5OfPublishedInputs) {
    EXPECT_EQ(Crypto::Md5Hex(Bytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex(Bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Md5Hex(Bytes("abc"), HexCase::Upper), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(CryptoTest, Base64RoundTripsWithPadding) {
    // RFC 4648 test vectors: every padding length.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Bytes(plain)), encoded);
        auto decoded = Crypto::Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
    }
    // These bytes reach both symbols of the alphabet: 00 FF FE splits into the 6-bit values 0, 15,
    // 63, 62, which are "AP/+". The zero bytes at both ends must survive as data.
    const std::vector<uint8_t> binary = {0x00, 0xFF, 0xFE, 0x3E, 0x3F, 0x00};
    EXPECT_EQ(Crypto::Base64Encode(binary), "AP/+Pj8A");
    EXPECT_EQ(Crypto::Base64Decode("AP/+Pj8A"), binary);
}

TEST(CryptoTest, Base64RefusesTextsThatAreNotBase64) {
    // Covers missing or misplaced padding, whitespace, and the '-' and '_' of the URL-safe
    // alphabet, none of which is skipped or tolerated.
    for (const char* text : {"Zg=", "Zg", "Zm9v\n", " Zm9v", "Zm9v Zg==", "Z===", "Zg=a", "Zm-v", "Zm_v", "=Zm9"})
        EXPECT_FALSE(Crypto::Base64Decode(text)) << text;
}

TEST(CryptoTest, RandomBytesDiffer) {
    std::vector<uint8_t> a(32), b(32);
    Crypto::RandomBytes(a);
    Crypto::RandomBytes(b);
    // Two equal results of 32 random bytes are too unlikely to matter, while a generator that
    // leaves the buffers untouched fails here, as both start zeroed.
    EXPECT_NE(a, b);
}

// Expected ciphertexts computed with an independent implementation of the published algorithm
// (checked against its published vector: zero key, two zero words give 053704ab 575d8c80).
struct XxteaCase {
    const char* plain;
    const char* key;
    const char* cipherHex;
};
const XxteaCase kXxteaCases[] = {
    {"abc", "k", "2f354147a7b6ac9f"},                               // short key zero-padded; last data word zero-filled
    {"abcd", "k", "b22c1d9ac02d3cd1"},                              // whole words
    {"hello world, 0123456789", "a key longer than sixteen bytes",  // only the first 16 key bytes count
     "441c78cad2e228dbf916943db991ad703c1746a7a0bc3469ccdae058"},
    {"The quick brown fox jumps over the lazy dog, 0123456789!!", "0123456789abcdef",
     "01edfb806e8c3b1d8a8a60c5fe9c3f7b1f5ad46c2b9b83cb59311237367d183cfefd2ead779ab6f98f7fc337332d08ef99a6d6a0303a2ccc4047830565593fdd"},
};

TEST(XxteaTest, MatchesIndependentVectors) {
    for (const auto& c : kXxteaCases) {
        // Encrypt and Decrypt are each held to the table, since a round trip alone would also pass
        // if both shared the same mistake.
        EXPECT_EQ(Crypto::ToHex(Xxtea::Encrypt(Bytes(c.plain), c.key)), c.cipherHex) << c.plain;
        auto plain = Xxtea::Decrypt(FromHex(c.cipherHex), c.key);
        ASSERT_TRUE(plain) << c.plain;
        EXPECT_EQ(*plain, Bytes(c.plain));
    }
    EXPECT_EQ(Xxtea::EncryptToBase64("abc", "k"), "LzVBR6e2rJ8=");
    EXPECT_EQ(Xxtea::DecryptFromBase64("LzVBR6e2rJ8=", "k"), "abc");
}

TEST(XxteaTest, RoundTripsEveryLengthAroundWordAndUnrollBoundaries) {
    std::vector<uint8_t> data;
    // At the top of each round data holds exactly length bytes, because one is appended at the
    // end.
    for (int length = 0; length <= 70; ++length) {
        auto cipher = Xxtea::Encrypt(data, "key");
        // The data is rounded up to whole 4-byte words and one word is added: 5 bytes give (5 + 3)
        // / 4 + 1 = 3 words, so 12 bytes. No data gives no ciphertext.
        EXPECT_EQ(cipher.size(), length == 0 ? 0 : ((length + 3) / 4 + 1) * 4);
        EXPECT_EQ(Xxtea::Decrypt(cipher, "key"), data) << length;
        data.push_back(static_cast<uint8_t>(length * 37 + 1));
    }
}

TEST(XxteaTest, RefusesWhatCannotBeItsCiphertext) {
    // The 57 bytes of plain text make 16 words, so 64 bytes; the cuts below leave 63 and 60.
    const auto cipher = FromHex(kXxteaCases[3].cipherHex);
    // The keys differ only in the sixteenth byte, the last one that counts.
    EXPECT_FALSE(Xxtea::Decrypt(cipher, "0123456789abcdeX")) << "another key";
    EXPECT_FALSE(Xxtea::Decrypt(std::vector<uint8_t>(cipher.begin(), cipher.end() - 1), "0123456789abcdef"))
        << "not whole words";
    EXPECT_FALSE(Xxtea::Decrypt(std::vector<uint8_t>(cipher.begin(), cipher.end() - 4), "0123456789abcdef"))
        << "a word short";
    EXPECT_FALSE(Xxtea::Decrypt(FromHex("00000000"), "k")) << "one word";
    // The same text as in the vector test, without its closing '='.
    EXPECT_FALSE(Xxtea::DecryptFromBase64("LzVBR6e2rJ8", "k")) << "not Base64";
    EXPECT_EQ(Xxtea::DecryptFromBase64("", "k"), "");
}

}  // namespace
