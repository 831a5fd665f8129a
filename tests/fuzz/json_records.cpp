// The JSON reader and the record mapper: any text into a plan record, a stored record or a reply
// model (chosen by the first byte). A text that reads writes back to a text that reads again to the
// same text, and walking a parsed document touches every node.
#include <cstdint>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "Models.h"
#include "engine/Json.h"

namespace {

void Walk(const engine::json::Value& value, int depth) {
    if (depth > engine::json::kMaxDepth + 1) __builtin_trap();  // the reader refuses deeper texts
    (void)value.AsString();
    (void)value.AsInt64();
    (void)value.AsDouble();
    (void)value.AsBool();
    if (value.IsObject()) {
        const auto keys = value.Keys();
        if (keys.size() != value.Size()) __builtin_trap();
        for (const auto& key : keys) {
            if (!value.Find(key)) __builtin_trap();
        }
    }
    for (std::size_t i = 0; i < value.Size(); ++i) Walk(value[i], depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> input(data, size);
    const std::string_view text = fuzz::Text(input.subspan(1));
    if (const auto root = engine::json::Value::Parse(text)) Walk(*root, 0);
    fuzz::WithType(fuzz::ReadModels{}, data[0], [&]<class T>() {
        const engine::Result<T> record = engine::json::FromJson<T>(text);
        if (!record) return;
        const std::string written = engine::json::ToJson(*record);
        const engine::Result<T> again = engine::json::FromJson<T>(written);
        if (!again) __builtin_trap();
        if (engine::json::ToJson(*again) != written) __builtin_trap();
    });
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
