// The build's distribution channel. Only the names travel (the "channel" form field, channel
// lists of notices and upgrade rules); the build settings name it too.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Json.h"

enum class APPChannel {
    VantorEditor = 0,
    Vantor = 1,
    Overseas = 2,
    HUAWEI = 3,
    QQ = 4,
    XIAOMI = 5,
    OPPO = 6,
    VIVO = 7,
    GOOGLE = 8,
    ALI = 9,
    BAIDU = 10,
    Larkford4S = 11,
    TOLV = 12,
    Ent = 13,
};

// The enumeration name ("Vantor").
std::string_view ToString(APPChannel channel);
std::optional<APPChannel> ParseAPPChannel(std::string_view name);

// In JSON by name.
template <>
struct engine::json::Adapter<APPChannel> {
    static Result<void> Read(const Value& value, APPChannel& out);
    static void Write(Writer& writer, const APPChannel& channel);
};
