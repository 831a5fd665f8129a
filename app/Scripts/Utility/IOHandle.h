// File access with the failure policy its callers rely on: reads give null on any failure, saves
// never throw. A save replaces the file whole: it writes a temporary file in the same folder and
// renames it over the old one, so an interrupted or failed write leaves the old file as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class IOHandle {
public:
    IOHandle() = delete;

    static bool Exists(const std::string& filePath);
    // A missing file is no error.
    static void Delete(const std::string& filePath);
    // Overwrites an existing destination; throws std::filesystem::filesystem_error on failure.
    static void Copy(const std::string& sourceFileName, const std::string& destFileName);
    // All bytes of the file; null when it is missing or cannot be read.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path);
    // Writes all bytes, replacing the file; a failure is reported as an error log, not thrown. The
    // bytes and then the folder holding the new name are flushed to the device through SyncCall.
    static void Save(std::span<const uint8_t> obj, const std::string& path);
    // The flush of Save, ::fsync; tests wrap it to see which files and folders are flushed.
    static int (*SyncCall)(int fd);

    static bool DirectoryExists(const std::string& path);
    // Creates the folder with missing parents; throws std::filesystem::filesystem_error on failure.
    static void CreateDirectory(const std::string& path);

    // The name after the last "/" of a URL, without its query ("a/img.jpg?w=1&h=2" gives "img.jpg");
    // empty for "." and "..", which name no file.
    static std::string GetFileName(std::string_view url);
    // The extension of GetFileName(url) with its dot (".png"); empty when there is none.
    static std::string GetExtension(std::string_view url);
    // Files of the folder, not of its sub-folders, whose names match a pattern of "*" and "?", sorted.
    static std::vector<std::string> GetFiles(const std::string& path, const std::string& searchPattern);
};
