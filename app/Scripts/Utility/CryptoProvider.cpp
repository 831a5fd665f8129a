/*
 * Encrypts and decrypts text and checks request signatures. The cipher methods forward straight to
 * the engine, while VerifySign rebuilds the signed text, hashes it and compares the digests.
 */
#include "Utility/CryptoProvider.h"

#include "engine/Crypto.h"
#include "engine/Xxtea.h"

using namespace engine;

std::string CryptoProvider::NetEncrypt(std::string_view val, std::string_view key) {
    return Xxtea::EncryptToBase64(val, key);
}

std::optional<std::string> CryptoProvider::NetDecrypt(std::string_view val, std::string_view key) {
    return Xxtea::DecryptFromBase64(val, key);
}

bool CryptoProvider::VerifySign(std::string_view sign, std::string_view deviceId, std::string_view noncestr,
                                std::string_view timestamp, std::string_view token) {
    // Field names and their order are part of the hashed text, so changing either rejects
    // signatures made with the present layout.
    std::string text = "deviceid=";
    text.append(deviceId)
        .append("&noncestr=")
        .append(noncestr)
        .append("&timestamp=")
        .append(timestamp)
        .append("&token=")
        .append(token);
    const std::string expected = Crypto::Md5Hex(Crypto::BytesOf(text), HexCase::Upper);
    // Compared in constant time: how much of a guess matches stays hidden.
    if (sign.size() != expected.size()) return false;
    unsigned char difference = 0;
    // The length check keeps sign[i] in range; OR keeps a differing bit until the final test.
    for (size_t i = 0; i < expected.size(); ++i) difference |= static_cast<unsigned char>(sign[i] ^ expected[i]);
    return difference == 0;
}
