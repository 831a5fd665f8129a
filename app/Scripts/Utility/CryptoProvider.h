// The text cipher and the request-signature check in their own names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CryptoProvider {
public:
    CryptoProvider() = delete;

    // Base64 of the XXTEA encryption of the UTF-8 bytes of val under the UTF-8 bytes of key.
    static std::string NetEncrypt(std::string_view val, std::string_view key);
    // The reverse; null on any failure.
    static std::optional<std::string> NetDecrypt(std::string_view val, std::string_view key);
    // sign is the upper-case hex MD5 of "deviceid=…&noncestr=…&timestamp=…&token=…" (case-sensitive).
    static bool VerifySign(std::string_view sign, std::string_view deviceId, std::string_view noncestr,
                           std::string_view timestamp, std::string_view token);
};
