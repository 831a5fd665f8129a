/*
 * Tests the app's version, platform, language and channel against an item's conditions. Versions
 * become three-number arrays through Parse; the list filters share Admits.
 */
#include "Utility/ValidUtility.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Application.h"
#include "engine/Localization.h"

using namespace engine;

namespace {

using VersionNumber = std::array<std::uint64_t, 3>;

// The first three dot-separated parts; a missing part is 0, a part counts its leading digits
// (none: 0) and a number too large for 64 bits is the largest one.
VersionNumber Parse(std::string_view text) {
    VersionNumber number{};
    for (std::uint64_t& part : number) {
        const std::size_t dot = text.find('.');
        const std::string_view digits = text.substr(0, dot);
        // from_chars stops at the first non-digit and leaves part at 0 when there is no digit, so
        // "1.12b.x" gives 1, 12, 0. It also leaves part alone on overflow, hence the explicit
        // maximum.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), part).ec == std::errc::result_out_of_range)
            part = std::numeric_limits<std::uint64_t>::max();
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return number;
}

// The match is exact, case included.
bool Admits(const std::vector<std::string>& list, std::string_view value) {
    return list.empty() || std::ranges::find(list, value) != list.end();
}

}  // namespace

bool ValidUtility::ValidVersion(std::string_view minVersion, std::string_view maxVersion) {
    const VersionNumber app = Parse(Application::Version());
    // Arrays compare from the first part on, as numbers: 1.10.0 is above 1.9.5. An empty maximum
    // needs its own test, since it would parse to 0.0.0.
    return Parse(minVersion) <= app && (maxVersion.empty() || app <= Parse(maxVersion));
}

bool ValidUtility::ValidPlatform(const std::vector<std::string>& plats, std::string_view platform) {
    return Admits(plats, platform);
}

bool ValidUtility::ValidLang(const std::vector<std::string>& langs) {
    return Admits(langs, Localization::CurrentLanguage());
}

bool ValidUtility::ValidChannel(const std::vector<std::string>& channels, std::string_view channel) {
    return Admits(channels, channel);
}

bool ValidUtility::ValidDevice(const std::vector<std::string>&) { return true; }
