#include "Web/Helper/StorageHelper.h"

#include <filesystem>
#include <system_error>

#include "engine/Crypto.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Xxtea.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

std::string StorageHelper::Key;
std::string StorageHelper::BundleKey;

namespace {
[[maybe_unused]] const bool resetRegistered = (Engine::AddResetHook([] {
                                                   StorageHelper::Key.clear();
                                                   StorageHelper::BundleKey.clear();
                                               }),
                                               true);

std::string FilePath(std::string_view fileName) {
    return PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(fileName);
}
}  // namespace

void StorageHelper::SaveText(const std::string& json, std::string_view fileName) {
    const std::string text = Xxtea::EncryptToBase64(json, Key);
    IOHandle::Save(Crypto::BytesOf(text), FilePath(fileName));
}

StorageHelper::Stored StorageHelper::ReadText(std::string_view fileName, std::string& json) {
    // A file that cannot be read is left alone, as if it were absent.
    const auto bytes = IOHandle::Read(FilePath(fileName));
    if (!bytes || bytes->empty()) return Stored::Absent;
    auto plain =
        Xxtea::DecryptFromBase64(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), Key);
    if (!plain) return Stored::Unreadable;
    json = std::move(*plain);
    return Stored::Readable;
}

bool StorageHelper::Reads(std::string_view fileName) {
    std::string json;
    return ReadText(fileName, json) == Stored::Readable && json::Value::Parse(json);
}

void StorageHelper::Discard(std::string_view fileName) {
    EventHelper::ErrorHandle(-1, "对象转换出错，执行清理操作！");
    Delete(fileName);
}

void StorageHelper::SetAside(std::string_view fileName) {
    const std::string file = FilePath(fileName);
    std::string kept;
    for (int n = 1; kept.empty() || IOHandle::Exists(kept); ++n) kept = file + ".unreadable." + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(file, kept, error);
    if (error) {
        Debug::LogError("StorageHelper: " + std::string(fileName) +
                        " cannot be read and cannot be set aside: " + error.message());
        return;
    }
    Debug::LogError("StorageHelper: " + std::string(fileName) + " cannot be read; kept as " + kept);
}

void StorageHelper::Delete(std::string_view fileName) { IOHandle::Delete(FilePath(fileName)); }

std::optional<std::vector<uint8_t>> StorageHelper::ReadAllBytes(std::string_view fileName) {
    auto bytes = IOHandle::Read(FilePath(fileName));
    if (!bytes) EventHelper::ErrorHandle(-1, "数据读取失败！");
    return bytes;
}
