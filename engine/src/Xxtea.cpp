#include "engine/Xxtea.h"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/Crypto.h"

namespace engine {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
using Key = std::array<uint32_t, 4>;

uint32_t LoadWord(const uint8_t* b) {
    uint32_t w;
    std::memcpy(&w, b, sizeof w);
    return std::endian::native == std::endian::little ? w : __builtin_bswap32(w);
}

void StoreWord(uint32_t w, uint8_t* b) {
    if constexpr (std::endian::native != std::endian::little) w = __builtin_bswap32(w);
    std::memcpy(b, &w, sizeof w);
}

// Little-endian words read and written in place in a byte buffer, so no word copy is needed.
class Words {
public:
    explicit Words(uint8_t* bytes) : bytes_(bytes) {}
    uint32_t operator[](size_t i) const { return LoadWord(bytes_ + 4 * i); }
    // Add to or subtract from word i; each returns the word's new value.
    uint32_t Add(size_t i, uint32_t value) const { return Set(i, (*this)[i] + value); }
    uint32_t Subtract(size_t i, uint32_t value) const { return Set(i, (*this)[i] - value); }

private:
    uint32_t Set(size_t i, uint32_t w) const {
        StoreWord(w, bytes_ + 4 * i);
        return w;
    }
    uint8_t* bytes_;
};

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
void EncryptWords(Words v, size_t n, const Key& key) {
    uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
    uint32_t sum = 0, z = v[n - 1];
    const size_t last = n - 1;
    do {
        sum += kDelta;
        const Key k = RoundKey(key, sum);
        size_t p = 0;
        for (; p + 4 <= last; p += 4) {
            z = v.Add(p, Mx(sum, v[p + 1], z, k[0]));
            z = v.Add(p + 1, Mx(sum, v[p + 2], z, k[1]));
            z = v.Add(p + 2, Mx(sum, v[p + 3], z, k[2]));
            z = v.Add(p + 3, Mx(sum, v[p + 4], z, k[3]));
        }
        for (; p < last; ++p) z = v.Add(p, Mx(sum, v[p + 1], z, k[p & 3]));
        z = v.Add(last, Mx(sum, v[0], z, k[last & 3]));
    } while (--rounds);
}

void DecryptWords(Words v, size_t n, const Key& key) {
    uint32_t rounds = static_cast<uint32_t>(6 + 52 / n);
    uint32_t sum = rounds * kDelta, y = v[0];
    const size_t last = n - 1;
    do {
        const Key k = RoundKey(key, sum);
        size_t p = last;
        for (; p > 0 && (p & 3) != 3; --p) y = v.Subtract(p, Mx(sum, y, v[p - 1], k[p & 3]));
        for (; p >= 4; p -= 4) {
            y = v.Subtract(p, Mx(sum, y, v[p - 1], k[3]));
            y = v.Subtract(p - 1, Mx(sum, y, v[p - 2], k[2]));
            y = v.Subtract(p - 2, Mx(sum, y, v[p - 3], k[1]));
            y = v.Subtract(p - 3, Mx(sum, y, v[p - 4], k[0]));
        }
        for (; p > 0; --p) y = v.Subtract(p, Mx(sum, y, v[p - 1], k[p & 3]));
        y = v.Subtract(0, Mx(sum, y, v[last], k[0]));
        sum -= kDelta;
    } while (--rounds);
}

}  // namespace

std::vector<uint8_t> Xxtea::Encrypt(std::span<const uint8_t> data, std::string_view key) {
    if (data.empty()) return {};
    if (data.size() > UINT32_MAX) throw std::length_error("XXTEA input longer than its length word can hold");
    const size_t n = (data.size() + 3) / 4 + 1;
    // The words are enciphered where they come out: the data, the zero fill of its last word, the length.
    std::vector<uint8_t> out;
    out.reserve(n * 4);
    out.assign(data.begin(), data.end());
    out.resize(n * 4);
    StoreWord(static_cast<uint32_t>(data.size()), &out[n * 4 - 4]);
    EncryptWords(Words(out.data()), n, KeyWords(key));
    return out;
}

std::optional<std::vector<uint8_t>> Xxtea::Decrypt(std::span<const uint8_t> data, std::string_view key) {
    if (data.empty()) return std::vector<uint8_t>{};
    if (data.size() % 4 != 0 || data.size() < 8) return std::nullopt;
    const size_t n = data.size() / 4;
    std::vector<uint8_t> out(data.begin(), data.end());
    DecryptWords(Words(out.data()), n, KeyWords(key));

    // The length must need exactly the data words there are.
    const size_t length = LoadWord(&out[n * 4 - 4]), available = (n - 1) * 4;
    if (length > available || length + 4 <= available) return std::nullopt;
    out.resize(length);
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
