/*
 * Builds the names and paths of cache files and sorts the files on disk into inventories by
 * reading those names back. GetCacheName writes fixed-width fields that CacheAnalysis later cuts
 * out by position, so the two must change together. Paths go through SafeFileName first, and the
 * inventories are snapshots that stay as they are until the next CacheAnalysis or engine reset.
 */
#include "Helper/CacheHelper.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "Helper/ConfigHelper.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"

std::optional<std::map<AssetType, std::vector<std::string>>> CacheHelper::PublicCacheAssets;
std::optional<std::map<int, std::vector<std::string>>> CacheHelper::CarTypeCacheAssets;

namespace {

[[maybe_unused]] const bool resetRegistered = (engine::Engine::AddResetHook([] {
                                                   CacheHelper::PublicCacheAssets.reset();
                                                   CacheHelper::CarTypeCacheAssets.reset();
                                               }),
                                               true);

// Writes the lowest byte first: 300 is 0x12C and gives "2C010000", and -1 gives "FFFFFFFF". Each
// snprintf writes two digits and a terminator that the next one overwrites, hence nine chars for
// eight digits.
std::string LittleEndianHex(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    char text[9];
    for (int i = 0; i < 4; ++i) std::snprintf(text + 2 * i, 3, "%02X", (bits >> (8 * i)) & 0xFFu);
    return text;
}

// The inverse of LittleEndianHex; none unless the text is eight hex digits.
std::optional<int32_t> ReadLittleEndianHex(const std::string& text) {
    const auto bytes = Md5Hash::ToHexByte(text);
    // Must precede the loop, which reads four bytes without checking.
    if (text.size() != 8 || !bytes) return std::nullopt;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>((*bytes)[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

// Files of these kinds are listed by series; when the series is not in the catalogue they count as
// Invalid.
bool IsSeriesBound(AssetType type) {
    return type == AssetType::CarType || type == AssetType::CarStyle || type == AssetType::Interiors ||
           type == AssetType::CarKit;
}

}  // namespace

std::string CacheHelper::GetCacheName(AssetType resType, int resId, const std::string& url, int carTypeId) {
    // The fields take 16, 8, 8 and 8 digits, so the kind starts at offset 24 and the series at 32.
    return Md5Hash::GetMd5Hash16X(url) + LittleEndianHex(resId) + LittleEndianHex(static_cast<int32_t>(resType)) +
           LittleEndianHex(carTypeId);
}

// Dots and slashes are dropped, so "../a.b" becomes "ab". Different texts can therefore end up
// with the same name.
std::string CacheHelper::SafeFileName(std::string_view text) {
    std::string safe;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') safe += c;
    return safe;
}

std::string CacheHelper::CacheFileExtension(std::string_view url) {
    std::string letters;
    // An extension text of ".mp4?v=1" comes out as ".mp4v1".
    for (char c : IOHandle::GetExtension(url))
        if (std::isalnum(static_cast<unsigned char>(c)) && letters.size() < 8) letters += c;
    return letters.empty() ? std::string() : "." + letters;
}

std::string CacheHelper::GetCacheFilePath(const std::string& cache, std::string_view url) {
    return GetCacheFilePath(cache) + CacheFileExtension(url);
}

std::string CacheHelper::GetCacheFilePath(const std::string& rawCache) {
    const std::string cache = SafeFileName(rawCache);
    // The name "Ab-1" goes to folder "A" as "A/Ab-1". For an empty name substr(0, 1) returns an
    // empty string and does not throw.
    const std::string folder = PathHelper::TemporaryCacheFilePath() + cache.substr(0, 1);
    try {
        if (!IOHandle::DirectoryExists(folder)) IOHandle::CreateDirectory(folder);
    } catch (const std::exception&) {
        // The write that follows reports the failure.
    }
    return folder + "/" + cache;
}

void CacheHelper::CacheAnalysis() {
    // Both inventories are emptied first, so they hold a value even when the folder cannot be
    // listed.
    auto& publicAssets = PublicCacheAssets.emplace();
    auto& carTypeAssets = CarTypeCacheAssets.emplace();
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing; an error ends the listing with
    // what was gathered so far.
    for (std::filesystem::recursive_directory_iterator it(PathHelper::TemporaryCacheFilePath(), error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string path = it->path().string();
        // The stem leaves out the extension, so files saved with one are classed by the same 40
        // characters.
        const std::string name = it->path().stem().string();
        AssetType kind = name.size() == 32 ? AssetType::Legacy : AssetType::Unknown;
        if (name.size() == 40) {
            const auto type = ReadLittleEndianHex(name.substr(24, 8));
            const auto series = ReadLittleEndianHex(name.substr(32, 8));
            // A 40-character name whose fields are not hex digits stays Unknown.
            if (type && series) {
                kind = static_cast<AssetType>(*type);
                if (IsSeriesBound(kind)) {
                    if (ConfigHelper::GetCarType(*series)) {
                        carTypeAssets[*series].push_back(path);
                        // Skips the public inventory, so a file is listed in just one of the two.
                        continue;
                    }
                    kind = AssetType::Invalid;
                }
            }
        }
        publicAssets[kind].push_back(path);
    }
}

void CacheHelper::ClearCache(const std::vector<std::string>& files) {
    // The inventories are not updated, so deleted paths stay listed until the next CacheAnalysis.
    for (const auto& file : files) IOHandle::Delete(file);
}
