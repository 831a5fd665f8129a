// The app's records on the device: one file per logical name, under the persistent data folder,
// named by the MD5 text of the name and holding one Base64 text: the record's JSON enciphered with
// XXTEA under Key (the byte count in a last word, the key's first 16 bytes). Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

class StorageHelper {
public:
    StorageHelper() = delete;

    // The storage key and the asset-bundle key, deciphered at start-up; in memory only.
    static std::string Key;
    static std::string BundleKey;

    // Stores obj under fileName, replacing the whole file; a failed write is reported, not thrown.
    template <class T>
    static void Save(const T& obj, std::string_view fileName) {
        SaveText(engine::json::ToJson(obj), fileName);
    }

    // What becomes of a stored object that cannot be read back.
    enum class Unreadable {
        Delete,    // the error toast, and the file is deleted
        SetAside,  // a user's own work: the file is renamed beside the store and kept, with a log line
    };

    // The record stored under fileName. Absent or empty: none with defaultNull, else a new T.
    // Unreadable (altered, another key, another shape): handled as `unreadable` says, and the
    // same default is given.
    template <class T>
    static std::optional<T> Read(std::string_view fileName, bool defaultNull,
                                 Unreadable unreadable = Unreadable::Delete) {
        std::string json;
        const Stored stored = ReadText(fileName, json);
        if (stored != Stored::Absent) {
            if (stored == Stored::Readable)
                if (engine::Result<T> read = engine::json::FromJson<T>(json)) return std::move(read).Value();
            if (unreadable == Unreadable::SetAside) {
                SetAside(fileName);
            } else {
                Discard(fileName);
            }
        }
        return defaultNull ? std::nullopt : std::optional<T>(T{});
    }

    // Whether a record is stored under fileName and deciphers to JSON; changes nothing.
    static bool Reads(std::string_view fileName);

    // A missing file is no error.
    static void Delete(std::string_view fileName);

    // The UTF-8 bytes of obj's JSON text, not enciphered.
    template <class T>
    static std::vector<uint8_t> GetBytes(const T& obj) {
        const std::string json = engine::json::ToJson(obj);
        return {json.begin(), json.end()};
    }

    // The file's bytes as stored; a missing file gives the error toast and none.
    static std::optional<std::vector<uint8_t>> ReadAllBytes(std::string_view fileName);
    static std::optional<std::vector<uint8_t>> ReadEncryptBytes(std::string_view fileName) {
        return ReadAllBytes(fileName);
    }

    // An independent copy through the JSON text, which always reads back.
    template <class T>
    static T DeepClone(const T& obj) {
        return engine::json::FromJson<T>(engine::json::ToJson(obj)).Value();
    }

private:
    enum class Stored { Absent, Readable, Unreadable };
    static void SaveText(const std::string& json, std::string_view fileName);
    static Stored ReadText(std::string_view fileName, std::string& json);
    static void Discard(std::string_view fileName);
    static void SetAside(std::string_view fileName);
};
