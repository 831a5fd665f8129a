// XXTEA (the corrected block TEA) over little-endian 32-bit words, in the form the app stores,
// receives and caches enciphered data:
//   - the plaintext's byte count travels as one more word after the data words (the last data word
//     zero-filled), so n = ceil(L / 4) + 1 words are enciphered and 4n bytes come out;
//   - the key is the bytes of a key text, zero-padded to 16; only the first 16 bytes count;
//   - empty data stays empty.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Xxtea {
public:
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::string_view key);
    // Null when the bytes cannot be a ciphertext of this form under this key: a length that is not
    // whole words, or a length word that does not fit the words deciphered.
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> data, std::string_view key);

    // The text forms: the bytes of a text in, Base64 out, and back.
    static std::string EncryptToBase64(std::string_view text, std::string_view key);
    static std::optional<std::string> DecryptFromBase64(std::string_view base64, std::string_view key);
};

}  // namespace engine
