// Links for the asset paths of server records: the public asset address followed by the path or,
// while signed access is on, the cloud storage address followed by the path, an expiry an hour
// ahead and an HMAC-SHA1 token over the link. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Models {
struct Basics;
}

class AssetAuth {
public:
    AssetAuth() = delete;

    // Signed access: on from start-up; a download answered with HTTP 401 switches it off for the run.
    static bool UsePrivateAccess;

    // The link for an asset path, from the storage settings of the current web configuration.
    static std::string GetUrl(std::string_view url);
    // The same from the given storage settings (AssetAddress, CloudAddress, AK, SK). A path holding
    // "://" is a full link and comes back as it is; without signed access or a cloud address the link is AssetAddress + path; otherwise
    // CloudAddress + path + "?e=" + expiry + "&token=" + AK + ":" + signature of the part before "&".
    static std::string GetUrl(std::string_view url, const Models::Basics& basics);

    // Unix time of now plus the given seconds.
    static int64_t GetUnixTimestamp(int64_t seconds);
    // Standard Base64 with "-" for "+" and "_" for "/"; the "=" padding stays.
    static std::string UrlSafeBase64Encode(std::span<const uint8_t> data);
    // URL-safe Base64 of HMAC-SHA1 over the data, keyed with the UTF-8 bytes of the secret key text.
    static std::string EncodedSign(std::span<const uint8_t> data, std::string_view secretKey);
};
