/*
 * Holds the app's settings and synced content in one static state, where an empty stamp means that
 * no usable copy of that content is at hand. Init fills the state from the build's resources and
 * the device's storage and decides which stored stamps still count. A sync then asks for the
 * configuration first, because the stamps inside it tell the car, generic and advert steps whether
 * to fetch or to keep their copy. Their replies store the new content, put it in the state and
 * record the configuration's stamp as a local setting. Failures that leave the start-up without
 * needed content lead to one retry dialog, which starts the sync over.
 */
#include "Helper/ConfigHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include <charconv>
#include <fstream>

#include <sys/utsname.h>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Xxtea.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/GarageHelper.h"
#include "Utility/GuidUtility.h"
#include "Views/Common/MessageBoxView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EnterpriseAPIHelper.h"
#include "Web/Helper/StorageHelper.h"

const engine::LocalizedString ConfigHelper::networkAnomalyLocalized{"CS/ConfigHelper/网络异常"};
const engine::LocalizedString ConfigHelper::confirmLocalized{"CS/ConfigHelper/确认"};
const engine::LocalizedString ConfigHelper::quitLocalized{"CS/ConfigHelper/退出"};
const engine::LocalizedString ConfigHelper::refreshLocalized{"CS/ConfigHelper/刷新"};
const engine::LocalizedString ConfigHelper::initializationFailedLocalized{"CS/ConfigHelper/应用初始化失败"};
const engine::LocalizedString ConfigHelper::initializationFailedAndTryAgainLocalized{
    "CS/ConfigHelper/应用初始化失败稍后重试"};

ConfigHelper::State ConfigHelper::state;
// The comma expression registers the hook while static objects are initialised; the bool exists
// only to give that call a place to run. As the initialiser of a static member, the lambda may
// reach the private state.
const bool ConfigHelper::resetRegistered = (engine::Engine::AddResetHook([] { state = {}; }), true);

namespace {

// Names and keys under which data already lies on devices: a renamed one would leave the stored
// value unread, and the app would fall back to its default.
constexpr const char* kLocalConfigName = "localconfig";
constexpr const char* kDeviceIdName = "deviceid";
constexpr const char* kWaitingTips = "正在准备数据……";
// Marks the one entry of the car list that is no car brand to show; TakeCars splits it off as the
// product catalogue.
constexpr const char* kOtherBrandCode = "Other";
constexpr const char* kReadNoticesKey = "ReadNotices";
constexpr const char* kADSchemePrefix = "ADScheme_";
// Shared by the advert showings and the garage overview's fetch time, both written by LocalStamp
// and read back by ParseLocalTime. ParseShowing also counts on its result being exactly 14 digits,
// so a change here must be made there too.
constexpr const char* kStampFormat = "%Y%m%d%H%M%S";
// The general date-and-time forms of the device cultures that earlier versions wrote.
constexpr std::array kCultureForms{"%Y/%m/%d %H:%M:%S", "%m/%d/%Y %I:%M:%S %p"};

// Reads a text as local time and accepts it only when the format uses it up to the last character.
// None stands for any failure, so callers need no separate error value.
std::optional<std::time_t> ParseLocalTime(const std::string& text, const char* format) {
    std::tm local{};
    std::istringstream in(text);
    // The classic locale keeps names such as AM and PM independent of the locale the process runs
    // in.
    in.imbue(std::locale::classic());
    in >> std::get_time(&local, format);
    // The fail test must come first: a peek at the end of the text can itself set the fail bit,
    // which would make a good parse look like a bad one.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    // A negative value lets mktime work out whether daylight saving applied at that moment; the
    // zero left by the initialiser would claim that it did not, and shift summer times by an hour.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // mktime reports failure as -1, so the single second before the epoch is given up as
    // unreadable too.
    if (time == -1) return std::nullopt;
    return time;
}

// A stored showing: "yyyyMMddHHmmss", or a culture form of an earlier version.
std::optional<std::time_t> ParseShowing(const std::string& text) {
    // The digits are tested before any parse, so a text such as "20240131093000" is read by the
    // stamp format alone and never tried against the culture forms. The unsigned char parameter
    // matters, as isdigit is undefined for negative char values.
    if (text.size() == 14 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return ParseLocalTime(text, kStampFormat);
    // The forms are tried in order and the first that fits the whole text wins.
    for (const char* form : kCultureForms)
        if (auto time = ParseLocalTime(text, form)) return time;
    return std::nullopt;
}

// Formats a moment in the device's time zone; 31 January 2024, 09:30:00 gives "20240131093000".
// Its 14 digits and the terminator fit the 16-character buffer.
std::string LocalStamp(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), kStampFormat, &local);
    return text.data();
}

}  // namespace

// Reads the stored list at first use and then hands out the one copy in the state. Init and the
// engine's reset replace that copy, so a reference must not be kept across either.
std::vector<KeyValuePair>& ConfigHelper::LocalConfig() {
    if (!state.localConfig)
        state.localConfig = StorageHelper::Read<std::vector<KeyValuePair>>(kLocalConfigName, false)
                                .value_or(std::vector<KeyValuePair>{});
    return *state.localConfig;
}

// Searches the list from the front, so with duplicate keys the first one counts, the same one that
// SetConfigValue changes. An empty stored value is still a value and is returned instead of the
// default.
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
    // The whole list is written each time, so changes made to it in memory by others, such as the
    // removals of RemoveStampSettings, reach the device here as well.
    StorageHelper::Save(pairs, kLocalConfigName);
}

// The accessors below are pairs over one key text each, which getter and setter must spell alike.
// The default lives in the getter alone, so changing it also changes the result on devices where
// the setting was never set.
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
void ConfigHelper::SetEditorBundleDirectory(const std::string& value) {
    SetConfigValue("EditorBundleDirectory", value);
}
std::string ConfigHelper::ShowHandTip_Help() { return GetConfigValue("ShowHandTip_Help", "0"); }
void ConfigHelper::SetShowHandTip_Help(const std::string& value) { SetConfigValue("ShowHandTip_Help", value); }
std::string ConfigHelper::ShowHandTip_Fold() { return GetConfigValue("ShowHandTip_Fold", "0"); }
void ConfigHelper::SetShowHandTip_Fold(const std::string& value) { SetConfigValue("ShowHandTip_Fold", value); }
std::string ConfigHelper::ShowOperationPromptView() { return GetConfigValue("ShowOperationPromptView", "0"); }
void ConfigHelper::SetShowOperationPromptView(const std::string& value) {
    SetConfigValue("ShowOperationPromptView", value);
}
std::string ConfigHelper::ShowStartupView() { return GetConfigValue("ShowStartupView", "0"); }
void ConfigHelper::SetShowStartupView(const std::string& value) { SetConfigValue("ShowStartupView", value); }
std::string ConfigHelper::RecordFirstCarData() { return GetConfigValue("RecordFirstCarData", "0"); }
void ConfigHelper::SetRecordFirstCarData(const std::string& value) { SetConfigValue("RecordFirstCarData", value); }
std::string ConfigHelper::NewInstall() { return GetConfigValue("NewInstall", "0"); }
void ConfigHelper::SetNewInstall(const std::string& value) { SetConfigValue("NewInstall", value); }
std::string ConfigHelper::StartUpContentTimestamp() { return GetConfigValue("StartUpContentTimestamp", ""); }
void ConfigHelper::SetStartUpContentTimestamp(const std::string& value) {
    SetConfigValue("StartUpContentTimestamp", value);
}
std::string ConfigHelper::StartUpADContentTimestamp() { return GetConfigValue("StartUpADContentTimestamp", ""); }
void ConfigHelper::SetStartUpADContentTimestamp(const std::string& value) {
    SetConfigValue("StartUpADContentTimestamp", value);
}

// Splits the setting once and keeps the entries with their brackets: "[3]_[12]" becomes "[3]" and
// "[12]". Empty pieces are dropped, so an empty setting gives an empty list.
std::vector<std::string>& ConfigHelper::ReadNotices() {
    if (!state.readNotices) {
        state.readNotices.emplace();
        std::istringstream marks(GetConfigValue(kReadNoticesKey, ""));
        for (std::string mark; std::getline(marks, mark, '_');)
            if (!mark.empty()) state.readNotices->push_back(mark);
    }
    return *state.readNotices;
}

// Compares text, not numbers: after notice 7 is marked, "7" is found but "07" is not.
bool ConfigHelper::HasReadNotice(const std::string& noticeId) {
    const auto& marks = ReadNotices();
    return std::find(marks.begin(), marks.end(), "[" + noticeId + "]") != marks.end();
}

// Adds the mark to the cached list and rebuilds the setting from it, so both stay equal. With 3
// and 12 marked, marking 7 stores "[3]_[12]_[7]".
void ConfigHelper::MarkReadNotice(int noticeId) {
    auto& marks = ReadNotices();
    const std::string mark = "[" + std::to_string(noticeId) + "]";
    // Returning here keeps the list free of duplicates and spares a write of the whole settings
    // list.
    if (std::find(marks.begin(), marks.end(), mark) != marks.end()) return;
    marks.push_back(mark);
    std::string joined;
    for (const auto& m : marks) joined += (joined.empty() ? "" : "_") + m;
    SetConfigValue(kReadNoticesKey, joined);
}

bool ConfigHelper::CompareADTimestamp(const std::string& ID, int displayMode) {
    const std::string shown = GetConfigValue(kADSchemePrefix + ID, "");
    // This test comes before the one for a negative mode; the other way round, an advert to be
    // shown once would never be shown at all.
    if (shown.empty()) return true;
    if (displayMode < 0) return false;
    // A showing that cannot be read counts as none: the advert is due, and showing it rewrites it.
    const std::optional<std::time_t> time = ParseShowing(shown);
    // The comparison is strict: with a mode of 30 and a showing at 10:00:00 the advert is due from
    // 10:30:01. Widening the minutes to time_t before multiplying keeps the product out of int
    // arithmetic.
    return !time || *time + static_cast<std::time_t>(displayMode) * 60 < std::time(nullptr);
}

void ConfigHelper::SetADTimestamp(const std::string& ID) {
    SetConfigValue(kADSchemePrefix + ID, LocalStamp(std::time(nullptr)));
}

// --- device and build

std::string ConfigHelper::Version() { return engine::Application::Version(); }

// The switch names each platform and has no default, so a compiler can warn when an enumerator is
// added; what no case returns ends as "Linux".
std::string ConfigHelper::Platform() {
    switch (engine::Application::GetPlatform()) {
        case engine::Platform::Android: return "Android";
        case engine::Platform::Windows: return "Windows";
        case engine::Platform::Linux: break;
    }
    return "Linux";
}

// Works the id out once and keeps it, an empty string meaning not yet done. It needs Init first,
// because the digest is keyed with the Identifier that Init loads.
std::string ConfigHelper::DeviceId() {
    if (!state.deviceId.empty()) return state.deviceId;
    std::ifstream machineFile(engine::Application::MachineIdFile());
    std::string machineId;
    // A file that cannot be opened leaves the text empty, which leads to the stored id below
    // without a separate check.
    std::getline(machineFile, machineId);
    if (!machineId.empty()) {
        // The machine's own id never leaves it: the server sees a keyed digest, different per app.
        const auto digest = engine::Crypto::HmacSha256(engine::Crypto::BytesOf(state.appSetting.Identifier),
                                                       engine::Crypto::BytesOf(machineId));
        // Half of the 32-byte digest is kept, which gives 32 hex digits.
        state.deviceId = engine::Crypto::ToHex(std::span(digest).first(16));
    } else if (auto stored = StorageHelper::Read<std::string>(kDeviceIdName, true); stored && !stored->empty()) {
        state.deviceId = std::move(*stored);
    } else {
        // The new GUID has to be stored at once, since a random value cannot be worked out again
        // at the next start.
        state.deviceId = GuidUtility::NewGuid();
        StorageHelper::Save(state.deviceId, kDeviceIdName);
    }
    return state.deviceId;
}

// Gives the hardware name that uname reports, such as "x86_64" or "aarch64", and an empty text
// when the call fails.
std::string ConfigHelper::DeviceModel() {
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string();
}

std::string ConfigHelper::OSVersion() {
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : std::string();
}

bool ConfigHelper::Sandbox() { return engine::Application::IsDebugBuild(); }

// --- start-up

namespace {

// The number before the first "." of a version text; none when it is not a number.
std::optional<long> MajorVersion(const std::string& version) {
    // Without a "." find gives npos and substr takes the whole text, so "3" and "3.2.0" both give
    // 3.
    const std::string major = version.substr(0, version.find('.'));
    long number = 0;
    const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), number);
    // The end check refuses a number with anything behind it: in "3b.1" the parse stops at "b",
    // and the version counts as having no major number.
    if (major.empty() || error != std::errc() || end != major.data() + major.size()) return std::nullopt;
    return number;
}

}  // namespace

void ConfigHelper::Init() {
    // Starts from the defaults so that a repeated Init does not keep members of the earlier
    // setting that the file leaves out.
    state.appSetting = {};
    // A setting file that does not read whole keeps the members read before the fault.
    if (const auto text = engine::Resources::LoadText("Config/AppSetting"))
        if (const auto root = engine::json::Value::Parse(*text))
            static_cast<void>(engine::json::FromValue(*root, state.appSetting));
    // Both keys are deciphered with the Identifier, so the setting has to be loaded before this
    // point, and the reads from storage have to stay after it.
    StorageHelper::Key =
        engine::Xxtea::DecryptFromBase64(state.appSetting.Key, state.appSetting.Identifier).value_or("");
    StorageHelper::BundleKey =
        engine::Xxtea::DecryptFromBase64(state.appSetting.BundleKey, state.appSetting.Identifier).value_or("");
    state.channel = std::string(ToString(state.appSetting.Channel));
    // An id worked out before may rest on another Identifier, so it is dropped and worked out
    // again when next asked for.
    state.deviceId.clear();

    state.resFilters = StorageHelper::Read<std::vector<Models::ResourceFilter>>("resourcefilter", true);
    state.localConfig = StorageHelper::Read<std::vector<KeyValuePair>>(kLocalConfigName, false);
    state.readNotices.reset();
    state.content = *StorageHelper::Read<Models::Config>("webconfig", false);
    auto storedCars = StorageHelper::Read<std::vector<Models::CarBrand>>("cars", true);
    state.genericContent = StorageHelper::Read<Models::GenericContent>("genericcontent", true);
    state.adSchemes = *StorageHelper::Read<std::vector<Models::ADScheme>>("adschemes", false);
    state.garageOverview = StorageHelper::Read<Models::GarageOverview>("garageoverview", true);
    // Gives the garage the stored overview now, without waiting for a sync.
    if (state.garageOverview) GarageHelper::UpdateGarageOverview(*state.garageOverview);
    state.partials.reset();
    if (const auto text = engine::Resources::LoadText("Config/partialsset")) {
        // A missing resource is passed over in silence, while one that does not parse is reported;
        // either way the part table stays none.
        if (auto read = engine::json::FromJson<std::vector<PartialSetting>>(*text))
            state.partials = std::move(read).Value();
        else
            FeedbackHelper::ReportLog("ConfigHelper_342_格式字符编码为：" + read.Error().message);
    }

    // The empty stamp is the outcome for any version but the stored one. Going from "3.2.0" to
    // "3.3.0" leaves it empty but keeps the content stamps; going from "2.9.0" to "3.0.0" drops
    // those as well. If the running version has no major number, the optionals differ and the
    // stamps are dropped too.
    state.webConfigTimestamp.clear();
    const std::string storedVersion = GetConfigValue("ConfigVersion", "");
    if (storedVersion == Version()) {
        state.webConfigTimestamp = state.content.Timestamp;
    } else if (const auto major = MajorVersion(storedVersion); !major || major != MajorVersion(Version())) {
        // Another major version, or none stored: every family is fetched again.
        RemoveStampSettings();
    }

    // Both are cleared first because TakeCars sets productContent only when the list has the brand
    // "Other".
    state.cars.reset();
    state.productContent.reset();
    if (storedCars) TakeCars(std::move(*storedCars));
    // A stamp counts only together with its content: if the stored object is gone, the stamp stays
    // empty and the next sync fetches it again. These lines must follow the version check, which
    // may just have removed the settings they read.
    state.carsTimestamp = state.cars ? GetConfigValue("CarsTimestamp", "") : "";
    state.genericContentTimestamp = state.genericContent ? GetConfigValue("GenericContentTimestamp", "") : "";
    state.garageOverviewTimestamp = state.garageOverview ? GetConfigValue("GarageOverviewTimestamp", "") : "";
    state.focusAmounts.clear();
}

// Removes the keys with "Timestamp" anywhere in them, in this spelling, from the list in memory
// only; the next SetConfigValue stores the result. If the app ends before that, "ConfigVersion" on
// the device is still the old one, so Init comes to the same decision at the next start.
void ConfigHelper::RemoveStampSettings() {
    auto& pairs = LocalConfig();
    std::erase_if(pairs, [](const KeyValuePair& pair) { return pair.Key.find("Timestamp") != std::string::npos; });
}

// Splits the first "Other" brand from the list and takes over the rest. Replacing the list ends
// the life of every pointer into the old catalogue. Without such a brand, productContent keeps
// what it had.
void ConfigHelper::TakeCars(std::vector<Models::CarBrand> list) {
    const auto other = std::find_if(list.begin(), list.end(),
                                    [](const Models::CarBrand& brand) { return brand.Code == kOtherBrandCode; });
    if (other != list.end()) {
        // The brand is moved out before the erase, which would otherwise destroy it.
        state.productContent = std::move(*other);
        list.erase(other);
    }
    state.cars = std::move(list);
}

// Makes a received configuration the current one. The version is recorded after the configuration
// is saved, so an interruption between the two does not credit this version with a configuration
// that was not written.
void ConfigHelper::TakeConfig(Models::Config config) {
    state.content = std::move(config);
    state.webConfigTimestamp = state.content.Timestamp;
    StorageHelper::Save(state.content, "webconfig");
    SetConfigValue("ConfigVersion", Version());
}

// Judges by the stamps, not the content, so clearing a stamp makes the app not ready until a reply
// sets it again.
bool ConfigHelper::IsReady() {
    return !state.webConfigTimestamp.empty() && !state.carsTimestamp.empty() && !state.genericContentTimestamp.empty();
}

bool ConfigHelper::GenericContentReady() {
    return !state.webConfigTimestamp.empty() && !state.genericContentTimestamp.empty();
}

// Readiness accepts an older copy; this also asks that the car and generic stamps equal those the
// current configuration names.
bool ConfigHelper::FullySynced() {
    return state.configSynced && state.content.CarsTimestamp == state.carsTimestamp &&
           state.content.GenericContentTimestamp == state.genericContentTimestamp;
}

// --- web-configuration sync

namespace {

// The one place that gathers device and build data for the request, so both kinds of sync send the
// same. The two differ only in how they treat the reply.
void RequestConfig(const std::string& timestamp, APIHelper::Reply<Models::Config> reply) {
    APIHelper::GetConfig(timestamp, ConfigHelper::Platform(), ConfigHelper::Version(), ConfigHelper::DeviceId(),
                         ConfigHelper::DeviceModel(), ConfigHelper::Channel(), ConfigHelper::UsageTime(),
                         engine::Localization::CurrentLanguage(), ConfigHelper::MobRegistrationID(),
                         ConfigHelper::OSVersion(), ConfigHelper::Sandbox() ? 1 : 0, std::move(reply));
}

void Waiting() { APIHelper::DoWaiting(kWaitingTips, ProgressType::None); }

engine::Ref<MessageBoxView> retryDialog;
[[maybe_unused]] const bool retryDialogReset = (engine::Engine::AddResetHook([] { retryDialog = nullptr; }), true);

}  // namespace

// The argument is remembered because a failing car or generic request may later open the retry
// dialog and has to repeat the sync in the same form.
void ConfigHelper::SyncWebConfig(bool syncCars) {
    state.lastSyncCars = syncCars;
    if (state.webConfigTimestamp.empty()) Waiting();
    RequestConfig(state.webConfigTimestamp, [syncCars](std::optional<Models::Config> config, HTTPStatus) {
        if (config) TakeConfig(std::move(*config));
        // The stamp is tested, not the reply: with a stored configuration accepted, an empty reply
        // is no failure and the sync goes on with what is there. Without one there are no stamps
        // to compare with, so the content steps are not started.
        if (state.webConfigTimestamp.empty()) {
            ShowRetryDialog(syncCars);
            return;
        }
        state.configSynced = true;
        if (syncCars) SyncCars();
        SyncGenericContents();
        SyncADSchemes();
    });
}

// Each retry raises the count, and the choice narrows with it: at 0 the dialog offers only another
// try, at 1 a refresh or quitting, from 2 on quitting alone.
void ConfigHelper::ShowRetryDialog(bool syncCars) {
    if (retryDialog) return;  // one dialog answers every failure of the same sync
    const MessageBoxView::Callback retry = [syncCars] {
        ++state.retryTimes;
        // The whole sync is repeated even if only one request failed; steps whose stamps already
        // match return without asking again.
        SyncWebConfig(syncCars);
    };
    const MessageBoxView::Callback quit = [] { engine::Application::Quit(); };
    if (state.retryTimes == 0) {
        retryDialog = MessageBoxView::Display(networkAnomalyLocalized.Text(), confirmLocalized.Text(), "", "", retry);
    } else if (state.retryTimes == 1) {
        retryDialog = MessageBoxView::Display(initializationFailedLocalized.Text(), refreshLocalized.Text(),
                                              quitLocalized.Text(), "", retry, quit);
    } else {
        retryDialog = MessageBoxView::Display(initializationFailedAndTryAgainLocalized.Text(), "", quitLocalized.Text(),
                                              "", nullptr, quit);
    }
}

void ConfigHelper::FullySyncWebConfig(bool syncCars) {
    Waiting();
    RequestConfig(state.webConfigTimestamp, [syncCars](std::optional<Models::Config> config, HTTPStatus) {
        if (config) TakeConfig(std::move(*config));
        if (syncCars) {
            if (state.carsTimestamp.empty() || state.carsTimestamp != state.content.CarsTimestamp) {
                // Clearing the stamp makes SyncCars treat the list as missing: it shows the
                // waiting overlay, sends the request and, should that fail, opens the retry
                // dialog. IsReady is false until the list arrives.
                state.carsTimestamp.clear();
                SyncCars();
            } else {
                // The car list is current, so only the garage step that SyncCars would have run
                // after it is left to do.
                GetGarageOverview();
            }
        }
        if (state.genericContentTimestamp.empty() ||
            state.genericContentTimestamp != state.content.GenericContentTimestamp) {
            state.genericContentTimestamp.clear();
            SyncGenericContents();
        }
        SyncADSchemes();
        state.configSynced = true;
    });
}

// The stamps have to go from both the state and the settings, because SyncADSchemes reads its
// stamp from the settings. The content itself stays usable until replies replace it.
void ConfigHelper::ReSyncWebConfig() {
    state.webConfigTimestamp = state.carsTimestamp = state.genericContentTimestamp = state.garageOverviewTimestamp = "";
    RemoveStampSettings();
    SyncWebConfig(true);
}

void ConfigHelper::SyncCars() {
    if (state.carsTimestamp.empty()) Waiting();
    // The test for an empty stamp keeps two empty texts from passing as a match, which would skip
    // the request with no list at hand.
    if (!state.carsTimestamp.empty() && state.carsTimestamp == state.content.CarsTimestamp) {
        GetGarageOverview();
        return;
    }
    APIHelper::GetCars(state.appSetting.EntAlias,
                       [](std::optional<std::vector<Models::CarBrand>> list, HTTPStatus status) {
                           if (status != HTTPStatus::OK) {
                               // Without a list the start-up would wait for IsReady for ever.
                               if (state.carsTimestamp.empty()) ShowRetryDialog(state.lastSyncCars);
                               return;
                           }
                           ReceiveCars(std::move(list));
                           GetGarageOverview();
                       });
}

void ConfigHelper::ReceiveCars(std::optional<std::vector<Models::CarBrand>> list) {
    if (list) {
        // Saved before the split and the move, so the stored list still holds the brand "Other",
        // which Init needs to split it again.
        StorageHelper::Save(*list, "cars");
        TakeCars(std::move(*list));
    }
    state.carsTimestamp = state.content.CarsTimestamp;
    SetConfigValue("CarsTimestamp", state.carsTimestamp);
}

// Applies the filters first and keeps them even if the car request then fails. The function passed
// in is called on each path without a check, so it must not be empty.
void ConfigHelper::SyncEnterpriseContent(const std::string& entAlias, std::function<void(bool)> success) {
    EnterpriseAPIHelper::GetResFilters(
        [entAlias, success = std::move(success)](std::optional<std::vector<Models::ResourceFilter>> filters,
                                                 HTTPStatus status) {
            if (status != HTTPStatus::OK) {
                success(false);
                return;
            }
            SetResFilters(filters.value_or(std::vector<Models::ResourceFilter>{}));
            if (!state.carsTimestamp.empty() && state.carsTimestamp == state.content.CarsTimestamp) {
                success(true);
                return;
            }
            // Uses the alias given by the caller, not the one of the build's setting that SyncCars
            // uses.
            APIHelper::GetCars(entAlias,
                               [success](std::optional<std::vector<Models::CarBrand>> list, HTTPStatus carsStatus) {
                                   if (carsStatus == HTTPStatus::OK) ReceiveCars(std::move(list));
                                   success(carsStatus == HTTPStatus::OK);
                               });
        });
}

void ConfigHelper::GetGarageOverview() {
    if (state.garageOverviewTimestamp.empty()) {
        Waiting();
    } else if (state.garageOverview && !state.content.Basics.GarageUpdateInterval.empty()) {
        int hours = 0;
        const std::string& interval = state.content.Basics.GarageUpdateInterval;
        const auto [end, error] = std::from_chars(interval.data(), interval.data() + interval.size(), hours);
        const auto fetched = ParseLocalTime(state.garageOverviewTimestamp, kStampFormat);
        // With an interval of "6" and a fetch at 08:00:00, calls up to 13:59:59 return here and
        // one at 14:00:00 fetches. An interval that is not a whole number, or a stamp that cannot
        // be read, also leads to a fetch.
        if (error == std::errc() && end == interval.data() + interval.size() && fetched &&
            std::time(nullptr) - static_cast<std::time_t>(hours) * 3600 < *fetched)
            return;  // the stored overview is younger than the interval
    }
    FetchGarageOverview();
}

void ConfigHelper::FetchGarageOverview() {
    APIHelper::GetGarageOverview([](std::optional<Models::GarageOverview> overview, HTTPStatus) {
        if (!overview) {
            // Without any overview the garage still gets an empty one to show.
            if (!state.garageOverview) GarageHelper::UpdateGarageOverview(Models::GarageOverview{});
            return;
        }
        state.garageOverview = std::move(overview);
        // The stamp is the device's own time of receipt, unlike the other stamps, which come from
        // the configuration; GetGarageOverview measures an age with it.
        SetConfigValue("GarageOverviewTimestamp", LocalStamp(std::time(nullptr)));
        StorageHelper::Save(*state.garageOverview, "garageoverview");
        GarageHelper::UpdateGarageOverview(*state.garageOverview);
    });
}

void ConfigHelper::SyncGenericContents() {
    if (state.genericContentTimestamp.empty()) Waiting();
    if (!state.genericContentTimestamp.empty() &&
        state.genericContentTimestamp == state.content.GenericContentTimestamp)
        return;
    APIHelper::GetGenericContent(state.appSetting.EntAlias,
                                 [](std::optional<Models::GenericContent> generic, HTTPStatus) {
                                     if (!generic) {
                                         // Without a copy the start-up would wait for IsReady for ever.
                                         if (state.genericContentTimestamp.empty()) ShowRetryDialog(state.lastSyncCars);
                                         return;
                                     }
                                     // Stored while the reply still owns the content; the next
                                     // line moves it into the state.
                                     StorageHelper::Save(*generic, "genericcontent");
                                     state.genericContent = std::move(generic);
                                     if (state.genericContent->ResFilters)
                                         SetResFilters(*state.genericContent->ResFilters);
                                     // Recorded last, after the content is stored, so an
                                     // interruption before this point leads to another fetch and
                                     // not to a stamp without its content.
                                     state.genericContentTimestamp = state.content.GenericContentTimestamp;
                                     SetConfigValue("GenericContentTimestamp", state.genericContentTimestamp);
                                 });
}

void ConfigHelper::SyncADSchemes() {
    const std::string stamp = GetConfigValue("ADTimestamp", "");
    // An empty stamp never counts as current, even if the configuration's is empty too, so the
    // first sync asks for the schemes.
    if (!stamp.empty() && stamp == state.content.ADTimestamp) return;
    APIHelper::GetADSchemes([](std::optional<std::vector<Models::ADScheme>> schemes, HTTPStatus) {
        // A failure stays silent and leaves the stamp as it was; the start-up does not wait for
        // adverts, and the next sync asks again.
        if (!schemes) return;
        state.adSchemes = std::move(*schemes);
        StorageHelper::Save(state.adSchemes, "adschemes");
        SetConfigValue("ADTimestamp", state.content.ADTimestamp);
        // On a first start the schemes can arrive after the start-up asked for its media.
        if (state.startUpMediaAsked) PreDownloadStartUpContent();
    });
}

// The function is called only after a successful request, so a caller must not wait for it:
// matching stamps and failures both end without a call. It may be empty, in which case the posts
// are just stored.
void ConfigHelper::SyncHomepagePosts(std::function<void(std::vector<Models::CommunityPostHomepage>)> posts) {
    const std::string stamp = GetConfigValue("PostsTimeStamp", "");
    if (!stamp.empty() && stamp == state.content.PostsTimeStamp) return;
    APIHelper::GetHomepagePosts(
        [posts = std::move(posts)](std::optional<std::vector<Models::CommunityPostHomepage>> list, HTTPStatus status) {
            if (status != HTTPStatus::OK) return;
            // A successful reply without a list counts as no posts: an empty list is stored and
            // passed on.
            auto received = list.value_or(std::vector<Models::CommunityPostHomepage>{});
            StorageHelper::Save(received, "homepageposts");
            SetConfigValue("PostsTimeStamp", state.content.PostsTimeStamp);
            if (posts) posts(std::move(received));
        });
}
