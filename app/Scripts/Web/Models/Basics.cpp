#include "Web/Models/Basics.h"

#include <charconv>

#include "engine/Json.h"

namespace Models {

namespace {

// The record of a JSON text; a new one when the text is empty or cannot be read.
template <class T>
T ReadJsonText(const std::string& text) {
    if (text.empty()) return T{};
    engine::Result<T> read = engine::json::FromJson<T>(text);
    return read ? std::move(read).Value() : T{};
}

}  // namespace

unsigned Basics::FeedbackSwitches() const {
    const char* const first = EnableFeedback.data();
    const char* const last = first + EnableFeedback.size();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 2);
    return error == std::errc() && end == last ? value : 0;
}

std::vector<NoticeItem> Basics::ReadTopNotices() const { return ReadJsonText<std::vector<NoticeItem>>(TopNotices); }

std::vector<URLScheme> Basics::ReadURLSchemes() const { return ReadJsonText<std::vector<URLScheme>>(URLSchemes); }

std::vector<InAppLink> Basics::ReadInAppLinks() const { return ReadJsonText<std::vector<InAppLink>>(InAppLinks); }

std::vector<UpgradeUpdateConfig> Basics::ReadUpgradeUpdate() const {
    return ReadJsonText<std::vector<UpgradeUpdateConfig>>(UpgradeUpdate);
}

AirFreshenerSetting Basics::ReadAirFreshener() const { return ReadJsonText<AirFreshenerSetting>(AirFreshener); }

}  // namespace Models
