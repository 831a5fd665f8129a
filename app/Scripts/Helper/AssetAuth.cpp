/*
 * Builds download links, deciding on each call between the plain public address and a signed,
 * expiring one. The signature covers the address, path and expiry, so that text is finished before
 * it is signed and the token goes on last.
 */
#include "Helper/AssetAuth.h"

#include <algorithm>
#include <chrono>

#include "Helper/ConfigHelper.h"
#include "Web/Models/Basics.h"
#include "engine/Crypto.h"
#include "engine/Engine.h"

using engine::Crypto;

bool AssetAuth::UsePrivateAccess = true;

namespace {
// Runs during static initialisation, so an engine reset turns signed access back on even after a
// run switched it off.
[[maybe_unused]] const bool resetRegistered =
    (engine::Engine::AddResetHook([] { AssetAuth::UsePrivateAccess = true; }), true);

constexpr int64_t kLinkLifetimeSeconds = 3600;
}  // namespace

std::string AssetAuth::GetUrl(std::string_view url) { return GetUrl(url, ConfigHelper::Content().Basics); }

std::string AssetAuth::GetUrl(std::string_view url, const Models::Basics& basics) {
    if (url.find("://") != std::string_view::npos) return std::string(url);
    if (!UsePrivateAccess || basics.CloudAddress.empty()) return basics.AssetAddress + std::string(url);

    // With the clock at 1000, the path "/a.png" becomes CloudAddress + "/a.png?e=4600".
    std::string link =
        basics.CloudAddress + std::string(url) + "?e=" + std::to_string(GetUnixTimestamp(kLinkLifetimeSeconds));
    std::string signature = EncodedSign(Crypto::BytesOf(link), basics.SK);
    return link + "&token=" + basics.AK + ":" + signature;
}

int64_t AssetAuth::GetUnixTimestamp(int64_t seconds) {
    // The system clock counts Unix time, whatever the device's time zone and its daylight saving.
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return now.time_since_epoch().count() + seconds;
}

std::string AssetAuth::UrlSafeBase64Encode(std::span<const uint8_t> data) {
    std::string text = Crypto::Base64Encode(data);
    // Inside a query "+" can be read as a space, which would spoil the token.
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

std::string AssetAuth::EncodedSign(std::span<const uint8_t> data, std::string_view secretKey) {
    return UrlSafeBase64Encode(Crypto::HmacSha1(Crypto::BytesOf(secretKey), data));
}
