#include "engine/Xxtea.h"

#include <array>
#include <stdexcept>

#include "engine/Crypto.h"

namespace engine {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
using Key = std::array<uint32_t, 4>;

uint32_t LoadWord(const uint8_t* b) {
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

void StoreWord(uint32_t w, uint8_t* b) {
    b[0] = static_cast<uint8_t>(w);
    b[1] = static_cast<uint8_t>(w >> 8);
    b[2] = static_cast<uint8_t>(w >> 16);
    b[3] = static_cast<uint8_t>(w >> 24);
}

Key KeyWords(std::string_view key) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size() && i < key.size(); ++i) bytes[i] = static_cast<uint8_t>(key[i]);
    return {LoadWord(&bytes[0]), LoadWord(&bytes[4]), LoadWord(&bytes[8]), LoadWord(&bytes[12])};
}

inline uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k ^ z));
}

// The round's key words by position: k[p & 3] is key[(p & 3) ^ e].
Key RoundKey(const Key& key, uint32_t sum) {
    uint32_t e = (sum >> 2) & 3;
    return {key[e], key[1 ^ e], key[2 ^ e], key[3 ^ e]};
}

// n >= 2 words. The inner loops run four words at a time so the key word of each step is fixed.
void EncryptWords(uint32_t* v, size_t n, const Key& key) {
    uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
    uint32_t sum = 0, z = v[n - 1];
    const size_t last = n - 1;
    do {
        sum += kDelta;
        const Key k = RoundKey(key, sum);
        size_t p = 0;
        for (; p + 4 <= last; p += 4) {
            z = v[p] += Mx(sum, v[p + 1], z, k[0]);
            z = v[p + 1] += Mx(sum, v[p + 2], z, k[1]);
            z = v[p + 2] += Mx(sum, v[p + 3], z, k[2]);
            z = v[p + 3] += Mx(sum, v[p + 4], z, k[3]);
        }
        for (; p < last; ++p) z = v[p] += Mx(sum, v[p + 1], z, k[p & 3]);
        z = v[last] += Mx(sum, v[0], z, k[last & 3]);
    } while (--rounds);
}

void DecryptWords(uint32_t* v, size_t n, const Key& key) {
    uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
    uint32_t sum = rounds * kDelta, y = v[0];
    const size_t last = n - 1;
    do {
        const Key k = RoundKey(key, sum);
        size_t p = last;
        for (; p > 0 && (p & 3) != 3; --p) y = v[p] -= Mx(sum, y, v[p - 1], k[p & 3]);
        for (; p >= 4; p -= 4) {
            y = v[p] -= Mx(sum, y, v[p - 1], k[3]);
            y = v[p - 1] -= Mx(sum, y, v[p - 2], k[2]);
            y = v[p - 2] -= Mx(sum, y, v[p - 3], k[1]);
            y = v[p - 3] -= Mx(sum, y, v[p - 4], k[0]);
        }
        for (; p > 0; --p) y = v[p] -= Mx(sum, y, v[p - 1], k[p & 3]);
        y = v[0] -= Mx(sum, y, v[last], k[0]);
        sum -= kDelta;
    } while (--rounds);
}

}  // namespace

std::vector<uint8_t> Xxtea::Encrypt(std::span<const uint8_t> data, std::string_view key) {
    if (data.empty()) return {};
    if (data.size() > UINT32_MAX) throw std::length_error("XXTEA input longer than its length word can hold");
    const size_t dataWords = (data.size() + 3) / 4, n = dataWords + 1;
    std::vector<uint32_t> v(n);
    const size_t whole = data.size() / 4;
    for (size_t i = 0; i < whole; ++i) v[i] = LoadWord(&data[i * 4]);
    for (size_t i = whole * 4; i < data.size(); ++i) v[whole] |= uint32_t{data[i]} << ((i & 3) * 8);
    v[n - 1] = static_cast<uint32_t>(data.size());

    EncryptWords(v.data(), n, KeyWords(key));

    std::vector<uint8_t> out(n * 4);
    for (size_t i = 0; i < n; ++i) StoreWord(v[i], &out[i * 4]);
    return out;
}

std::optional<std::vector<uint8_t>> Xxtea::Decrypt(std::span<const uint8_t> data, std::string_view key) {
    if (data.empty()) return std::vector<uint8_t>{};
    if (data.size() % 4 != 0 || data.size() < 8) return std::nullopt;
    const size_t n = data.size() / 4;
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = LoadWord(&data[i * 4]);

    DecryptWords(v.data(), n, KeyWords(key));

    // The length must need exactly the data words there are.
    const size_t length = v[n - 1], available = (n - 1) * 4;
    if (length > available || length + 4 <= available) return std::nullopt;
    std::vector<uint8_t> out(length);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<uint8_t>(v[i / 4] >> ((i & 3) * 8));
    return out;
}

std::string Xxtea::EncryptToBase64(std::string_view text, std::string_view key) {
    return Crypto::Base64Encode(Encrypt(Crypto::BytesOf(text), key));
}

std::optional<std::string> Xxtea::DecryptFromBase64(std::string_view base64, std::string_view key) {
    auto bytes = Crypto::Base64Decode(base64);
    if (!bytes) return std::nullopt;
    auto plain = Decrypt(*bytes, key);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace engine
