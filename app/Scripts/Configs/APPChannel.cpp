#include "Configs/APPChannel.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<APPChannel, std::string_view>, 14> kNames{{
    {APPChannel::VantorEditor, "VantorEditor"},
    {APPChannel::Vantor, "Vantor"},
    {APPChannel::Overseas, "Overseas"},
    {APPChannel::HUAWEI, "HUAWEI"},
    {APPChannel::QQ, "QQ"},
    {APPChannel::XIAOMI, "XIAOMI"},
    {APPChannel::OPPO, "OPPO"},
    {APPChannel::VIVO, "VIVO"},
    {APPChannel::GOOGLE, "GOOGLE"},
    {APPChannel::ALI, "ALI"},
    {APPChannel::BAIDU, "BAIDU"},
    {APPChannel::Larkford4S, "Larkford4S"},
    {APPChannel::TOLV, "TOLV"},
    {APPChannel::Ent, "Ent"},
}};
}  // namespace

std::string_view ToString(APPChannel channel) {
    for (const auto& [value, name] : kNames)
        if (value == channel) return name;
    return {};
}

std::optional<APPChannel> ParseAPPChannel(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

namespace engine::json {

Result<void> Adapter<APPChannel>::Read(const Value& value, APPChannel& out) {
    if (value.IsNull()) return {};
    const auto name = value.AsString();
    const auto channel = name ? ParseAPPChannel(*name) : std::nullopt;
    if (!channel) return value.Error("not a channel name");
    out = *channel;
    return {};
}

void Adapter<APPChannel>::Write(Writer& writer, const APPChannel& channel) { writer.String(ToString(channel)); }

}  // namespace engine::json
