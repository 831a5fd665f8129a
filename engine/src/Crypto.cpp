/*
 * Wraps OpenSSL's MD5, HMAC, Base64 and random bytes, and adds hex conversion. Failures in hashing
 * and random generation are thrown, while malformed Base64 text is an expected outcome and gives
 * an empty optional. Both HMAC functions go through one helper that takes the digest by name and
 * checks the size of the result.
 */
#include "engine/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace engine {

std::array<uint8_t, 16> Crypto::Md5(std::span<const uint8_t> data) {
    // Fetched once: a digest named by EVP_md5() is looked up among the providers on every call, which
    // costs more than hashing a short name (cache and storage file names are hashed often).
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md5(EVP_MD_fetch(nullptr, "MD5", nullptr),
                                                                     EVP_MD_free);
    std::array<uint8_t, 16> digest{};
    unsigned int length = 0;
    // The fetch happens once, so if MD5 was not available then, later calls throw as well.
    if (!md5 || EVP_Digest(data.data(), data.size(), digest.data(), &length, md5.get(), nullptr) != 1 ||
        length != digest.size())
        throw std::runtime_error("MD5 digest failed");
    return digest;
}

std::string Crypto::Md5Hex(std::span<const uint8_t> data, HexCase letters) { return ToHex(Md5(data), letters); }

// Accepts both cases: 'b' and 'B' give 11. Anything that is not a hex digit gives -1.
int Crypto::HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Crypto::ToHex(std::span<const uint8_t> bytes, HexCase letters) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first, so 0x3F becomes "3f", or "3F" in upper case.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

namespace {
// EVP_EncodeBlock and EVP_DecodeBlock count in ints.
constexpr size_t kMaxBase64Bytes = size_t{INT_MAX} / 4 * 3;

// The padding sign is left out, so Base64Decode refuses one that stands before the end of the
// text.
bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

std::string Crypto::Base64Encode(std::span<const uint8_t> data) {
    // Text is a third longer than its bytes; the limit keeps that length within an int too.
    if (data.size() > kMaxBase64Bytes) throw std::length_error("Base64 input too large");
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8. OpenSSL
    // also writes a closing zero, which lands on the string's own terminator.
    std::string out((data.size() + 2) / 3 * 4, '\0');
    int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::vector<uint8_t>> Crypto::Base64Decode(std::string_view text) {
    // EVP_DecodeBlock trims white space and turns padding into zero bytes: check the form first,
    // drop the padded bytes afterwards.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > kMaxBase64Bytes) return std::nullopt;
    size_t padding = 0;
    // Text that is not empty has at least 4 characters here, so looking at the last but one is in
    // range. "TQ==" has padding 2 and "TWE=" has 1.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Digit(text[i])) return std::nullopt;

    std::vector<uint8_t> out(text.size() / 4 * 3);
    int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // The decoder counts padding as bytes: "TWE=" reports 3 and leaves 2, "TQ==" reports 3 and
    // leaves 1.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

void Crypto::RandomBytes(std::span<uint8_t> out) {
    if (out.size() > size_t{INT_MAX}) throw std::length_error("too many random bytes asked for");
    // Throws so that a caller cannot go on with a buffer that was not filled with random bytes.
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw std::runtime_error("secure random bytes unavailable");
}

}  // namespace engine

namespace engine {

namespace {

// HMAC (RFC 2104) with the named digest; out must be the digest's size.
void Hmac(const char* digestName, std::span<const uint8_t> key, std::span<const uint8_t> data, std::span<uint8_t> out) {
    // The owning pointers release the algorithm and context on each throw below as well.
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    if (!mac) throw std::runtime_error("HMAC unavailable");
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(mac.get()), EVP_MAC_CTX_free);
    if (!context) throw std::runtime_error("HMAC context unavailable");

    // The parameter takes a writable pointer, hence the copy, which has to live until EVP_MAC_init
    // has read it. Length 0 tells OpenSSL to measure the string itself.
    std::string digest = digestName;
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest.data(), 0),
                                 OSSL_PARAM_construct_end()};
    // OpenSSL reads a null key pointer as "no new key": the empty key needs a real address.
    static const uint8_t kNoKey = 0;
    const uint8_t* keyBytes = key.empty() ? &kNoKey : key.data();

    size_t length = 0;
    // The final length must match out exactly, so a buffer of the wrong size for the digest throws
    // and is not left partly filled: SHA1 needs 20 bytes, SHA256 needs 32.
    if (EVP_MAC_init(context.get(), keyBytes, key.size(), params) != 1 ||
        EVP_MAC_update(context.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(context.get(), out.data(), &length, out.size()) != 1 || length != out.size())
        throw std::runtime_error(std::string("HMAC-") + digestName + " failed");
}

}  // namespace

std::array<uint8_t, 20> Crypto::HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    std::array<uint8_t, 20> out{};
    Hmac("SHA1", key, data, out);
    return out;
}

std::array<uint8_t, 32> Crypto::HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    std::array<uint8_t, 32> out{};
    Hmac("SHA256", key, data, out);
    return out;
}

}  // namespace engine
