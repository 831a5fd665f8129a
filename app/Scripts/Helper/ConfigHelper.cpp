#include "Helper/ConfigHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/Engine.h"
#include "Utility/GuidUtility.h"
#include "Web/Helper/StorageHelper.h"

std::optional<std::vector<KeyValuePair>> ConfigHelper::localConfig;
std::optional<std::vector<std::string>> ConfigHelper::readNotices;
const bool ConfigHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                                localConfig.reset();
                                                readNotices.reset();
                                            }),
                                            true);

namespace {

constexpr const char* kLocalConfigName = "localconfig";
constexpr const char* kReadNoticesKey = "ReadNotices";
constexpr const char* kADSchemePrefix = "ADScheme_";
constexpr const char* kStampFormat = "%Y%m%d%H%M%S";
// The general date-and-time forms of the device cultures that earlier versions wrote.
constexpr std::array kCultureForms{"%Y/%m/%d %H:%M:%S", "%m/%d/%Y %I:%M:%S %p"};

std::optional<std::time_t> ParseLocalTime(const std::string& text, const char* format) {
    std::tm local{};
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::get_time(&local, format);
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    if (time == -1) return std::nullopt;
    return time;
}

// A stored showing: "yyyyMMddHHmmss", or a culture form of an earlier version.
std::optional<std::time_t> ParseShowing(const std::string& text) {
    if (text.size() == 14 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return ParseLocalTime(text, kStampFormat);
    for (const char* form : kCultureForms)
        if (auto time = ParseLocalTime(text, form)) return time;
    return std::nullopt;
}

std::string LocalStamp(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), kStampFormat, &local);
    return text.data();
}

}  // namespace

std::vector<KeyValuePair>& ConfigHelper::LocalConfig() {
    if (!localConfig) localConfig = StorageHelper::Read<std::vector<KeyValuePair>>(kLocalConfigName, false).value_or(std::vector<KeyValuePair>{});
    return *localConfig;
}

std::string ConfigHelper::GetConfigValue(const std::string& key, const std::string& defaultValue) {
    const auto& pairs = LocalConfig();
    const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const KeyValuePair& p) { return p.Key == key; });
    return pair == pairs.end() ? defaultValue : pair->Value;
}

void ConfigHelper::SetConfigValue(const std::string& key, const std::string& value) {
    auto& pairs = LocalConfig();
    const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const KeyValuePair& p) { return p.Key == key; });
    if (pair == pairs.end()) {
        pairs.emplace_back(key, value);
    } else {
        pair->Value = value;
    }
    StorageHelper::Save(pairs, kLocalConfigName);
}

std::string ConfigHelper::Quality() { return GetConfigValue("Quality", "High"); }
void ConfigHelper::SetQuality(const std::string& value) { SetConfigValue("Quality", value); }
std::string ConfigHelper::Protocol() { return GetConfigValue("Protocol", ""); }
void ConfigHelper::SetProtocol(const std::string& value) { SetConfigValue("Protocol", value); }
std::string ConfigHelper::MobProtocol() { return GetConfigValue("MobProtocol", ""); }
void ConfigHelper::SetMobProtocol(const std::string& value) { SetConfigValue("MobProtocol", value); }
std::string ConfigHelper::TempDeviceId() { return GetConfigValue("TempDeviceId", GuidUtility::NewGuid()); }
std::string ConfigHelper::MobRegistrationID() { return GetConfigValue("MobRegistrationID", ""); }
void ConfigHelper::SetMobRegistrationID(const std::string& value) { SetConfigValue("MobRegistrationID", value); }
std::string ConfigHelper::UsageTime() { return GetConfigValue("UsageTime", "0"); }
void ConfigHelper::SetUsageTime(const std::string& value) { SetConfigValue("UsageTime", value); }
std::string ConfigHelper::LocalGarageData() { return GetConfigValue("LocalGarageData", ""); }
void ConfigHelper::SetLocalGarageData(const std::string& value) { SetConfigValue("LocalGarageData", value); }
std::string ConfigHelper::EditorBundleDirectory() { return GetConfigValue("EditorBundleDirectory", ""); }
void ConfigHelper::SetEditorBundleDirectory(const std::string& value) { SetConfigValue("EditorBundleDirectory", value); }
std::string ConfigHelper::ShowHandTip_Help() { return GetConfigValue("ShowHandTip_Help", "0"); }
void ConfigHelper::SetShowHandTip_Help(const std::string& value) { SetConfigValue("ShowHandTip_Help", value); }
std::string ConfigHelper::ShowHandTip_Fold() { return GetConfigValue("ShowHandTip_Fold", "0"); }
void ConfigHelper::SetShowHandTip_Fold(const std::string& value) { SetConfigValue("ShowHandTip_Fold", value); }
std::string ConfigHelper::ShowOperationPromptView() { return GetConfigValue("ShowOperationPromptView", "0"); }
void ConfigHelper::SetShowOperationPromptView(const std::string& value) { SetConfigValue("ShowOperationPromptView", value); }
std::string ConfigHelper::ShowStartupView() { return GetConfigValue("ShowStartupView", "0"); }
void ConfigHelper::SetShowStartupView(const std::string& value) { SetConfigValue("ShowStartupView", value); }
std::string ConfigHelper::RecordFirstCarData() { return GetConfigValue("RecordFirstCarData", "0"); }
void ConfigHelper::SetRecordFirstCarData(const std::string& value) { SetConfigValue("RecordFirstCarData", value); }
std::string ConfigHelper::NewInstall() { return GetConfigValue("NewInstall", "0"); }
void ConfigHelper::SetNewInstall(const std::string& value) { SetConfigValue("NewInstall", value); }
std::string ConfigHelper::StartUpContentTimestamp() { return GetConfigValue("StartUpContentTimestamp", ""); }
void ConfigHelper::SetStartUpContentTimestamp(const std::string& value) { SetConfigValue("StartUpContentTimestamp", value); }
std::string ConfigHelper::StartUpADContentTimestamp() { return GetConfigValue("StartUpADContentTimestamp", ""); }
void ConfigHelper::SetStartUpADContentTimestamp(const std::string& value) { SetConfigValue("StartUpADContentTimestamp", value); }

std::vector<std::string>& ConfigHelper::ReadNotices() {
    if (!readNotices) {
        readNotices.emplace();
        std::istringstream marks(GetConfigValue(kReadNoticesKey, ""));
        for (std::string mark; std::getline(marks, mark, '_');)
            if (!mark.empty()) readNotices->push_back(mark);
    }
    return *readNotices;
}

bool ConfigHelper::HasReadNotice(const std::string& noticeId) {
    const auto& marks = ReadNotices();
    return std::find(marks.begin(), marks.end(), "[" + noticeId + "]") != marks.end();
}

void ConfigHelper::MarkReadNotice(int noticeId) {
    auto& marks = ReadNotices();
    const std::string mark = "[" + std::to_string(noticeId) + "]";
    if (std::find(marks.begin(), marks.end(), mark) != marks.end()) return;
    marks.push_back(mark);
    std::string joined;
    for (const auto& m : marks) joined += (joined.empty() ? "" : "_") + m;
    SetConfigValue(kReadNoticesKey, joined);
}

bool ConfigHelper::CompareADTimestamp(const std::string& ID, int displayMode) {
    const std::string shown = GetConfigValue(kADSchemePrefix + ID, "");
    if (shown.empty()) return true;
    if (displayMode < 0) return false;
    // A showing that cannot be read counts as none: the advert is due, and showing it rewrites it.
    const std::optional<std::time_t> time = ParseShowing(shown);
    return !time || *time + static_cast<std::time_t>(displayMode) * 60 < std::time(nullptr);
}

void ConfigHelper::SetADTimestamp(const std::string& ID) { SetConfigValue(kADSchemePrefix + ID, LocalStamp(std::time(nullptr))); }
