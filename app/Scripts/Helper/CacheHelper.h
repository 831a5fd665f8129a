// Names of the download cache and its inventory. A cache name is 40 upper-case hex digits: digest
// bytes 4 to 11 of the MD5 of the asset path, then the resource id, the asset kind and the car-series
// id (-1: none), each a little-endian int32. Its file is TemporaryCacheFilePath + first character +
// "/" + name. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Helper/AssetType.h"

class CacheHelper {
public:
    CacheHelper() = delete;

    static std::string GetCacheName(AssetType resType, int resId, const std::string& url, int carTypeId = -1);
    // The cache file of a name: its first-character folder, created when missing, + "/" + name, the
    // name reduced to SafeFileName so that no text can reach outside the cache folder.
    static std::string GetCacheFilePath(const std::string& cache);
    // The cache file of a name with the extension of a link (CacheFileExtension).
    static std::string GetCacheFilePath(const std::string& cache, std::string_view url);
    // The link's extension as a cache file takes it: "." and at most 8 of its ASCII letters and digits;
    // empty when none remain.
    static std::string CacheFileExtension(std::string_view url);
    // Only the ASCII letters, digits, "-" and "_" of the text.
    static std::string SafeFileName(std::string_view text);
    // Rebuilds both inventories from the files under the cache folder, in listing order.
    static void CacheAnalysis();
    // Deletes each file; a missing one is no error.
    static void ClearCache(const std::vector<std::string>& files);

    // Cache files by kind: series-bound files of an unknown series under Invalid, 32-character names
    // under Legacy, other lengths under Unknown. None before the first CacheAnalysis.
    static std::optional<std::map<AssetType, std::vector<std::string>>> PublicCacheAssets;
    // Series-bound files (CarType, CarStyle, Interiors, CarKit) by the id of a catalogue series.
    static std::optional<std::map<int, std::vector<std::string>>> CarTypeCacheAssets;
};
