// Stored objects as they lie on the device: the bytes of a store file (Base64 text of XXTEA-enciphered
// JSON) read as a plan, a snapshot or another stored record (chosen by the first byte). With the top
// bit set, the rest is the JSON text, stored here as a save would, so that the record reading is reached.
// An unreadable user's work is set aside, never lost.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "Models.h"
#include "engine/Xxtea.h"
#include "Utility/IOHandle.h"
#include "Utility/Md5Hash.h"
#include "Utility/PathHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {
constexpr const char* kName = "plansnapshot";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> input(data, size);
    const std::string file = PathHelper::PersistentDataFilePath() + Md5Hash::GetMd5Hash(kName);
    std::string stored(fuzz::Text(input.subspan(1)));
    if (data[0] & 0x80) stored = engine::Xxtea::EncryptToBase64(stored, StorageHelper::Key);
    IOHandle::Save(std::span(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()), file);
    fuzz::WithType(fuzz::StoredRecords{}, data[0] & 0x7F, [&]<class T>() {
        const bool readable = StorageHelper::Reads(kName);
        const auto record = StorageHelper::Read<T>(kName, true, StorageHelper::Unreadable::SetAside);
        if (record && !readable) __builtin_trap();
        // Read or set aside: one file either way, nothing deleted.
        const auto kept = IOHandle::GetFiles(PathHelper::PersistentDataFilePath(), "*");
        if (!stored.empty() && kept.size() != 1) __builtin_trap();
        for (const auto& path : kept) IOHandle::Delete(path);
    });
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    StorageHelper::Key = "fuzz-storage-key";
    return 0;
}
