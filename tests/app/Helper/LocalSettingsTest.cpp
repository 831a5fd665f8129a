/*
 * Checks that local settings, notice read marks and advert display times are kept in one stored
 * list and survive a restart. Tests write through ConfigHelper, then either look at the list's
 * file directly or start a new run and read the value back, which rules out an answer from memory.
 * Parameterized suites cover the named settings, the advert intervals and the timestamp forms. The
 * same storage key has to be set again after each restart, before settings are read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Helper/ConfigHelper.h"
#include "support/EngineFixture.h"
#include "Utility/Md5Hash.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

namespace {

constexpr const char* kKey = "QuillaneTestKey";

// Settings on a device whose data folder outlives restarts of the engine.
class LocalSettingsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StorageHelper::Key = kKey;
    }
    // A new run of the app on the same data folder.
    void NewRun() const {
        Restart();
        StorageHelper::Key = kKey;
    }
    // The list's file name is the MD5 hash of a fixed word. Knowing the path lets a test check,
    // delete or damage the file without going through ConfigHelper.
    std::filesystem::path StoredList() const { return dataDir_ / Md5Hash::GetMd5Hash("localconfig"); }
};

// One row of the settings table: the key a value is stored under, the default its getter gives
// when nothing is stored, and the accessor pair as plain function pointers.
struct Setting {
    const char* key;
    const char* defaultValue;
    std::string (*get)();
    void (*set)(const std::string&);
};

// Table cases print as their names.
void PrintTo(const Setting& s, std::ostream* os) { *os << s.key; }
// GoogleTest would print these structs as raw bytes. The constraint limits the template to types
// with a name member; Setting has a key instead, so it needs the overload above.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LocalSettingsPropertyTest : public LocalSettingsTest, public ::testing::WithParamInterface<Setting> {};

TEST_P(LocalSettingsPropertyTest, ReadsItsDefaultWithoutStoringAndKeepsAWriteUnderItsKeyAcrossRuns) {
    const Setting& s = GetParam();
    // The default must be read before anything is written, and the file check must follow
    // directly, as the write below creates the list.
    EXPECT_EQ(s.get(), s.defaultValue);
    EXPECT_FALSE(std::filesystem::exists(StoredList())) << "a default is never stored";

    s.set("v-2");
    NewRun();
    // Reading by the raw key checks the setter's key as well as its value: a setter that stored
    // under another key would give "none" here, even if its own getter agreed with it.
    EXPECT_EQ(ConfigHelper::GetConfigValue(s.key, "none"), "v-2");
    EXPECT_EQ(s.get(), "v-2");
}

// The key also becomes the test's name, so it must be unique in the table and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Settings, LocalSettingsPropertyTest,
    ::testing::Values(
        Setting{"Quality", "High", ConfigHelper::Quality, ConfigHelper::SetQuality},
        Setting{"Protocol", "", ConfigHelper::Protocol, ConfigHelper::SetProtocol},
        Setting{"MobProtocol", "", ConfigHelper::MobProtocol, ConfigHelper::SetMobProtocol},
        Setting{"MobRegistrationID", "", ConfigHelper::MobRegistrationID, ConfigHelper::SetMobRegistrationID},
        Setting{"UsageTime", "0", ConfigHelper::UsageTime, ConfigHelper::SetUsageTime},
        Setting{"LocalGarageData", "", ConfigHelper::LocalGarageData, ConfigHelper::SetLocalGarageData},
        Setting{"EditorBundleDirectory", "", ConfigHelper::EditorBundleDirectory,
                ConfigHelper::SetEditorBundleDirectory},
        Setting{"ShowHandTip_Help", "0", ConfigHelper::ShowHandTip_Help, ConfigHelper::SetShowHandTip_Help},
        Setting{"ShowHandTip_Fold", "0", ConfigHelper::ShowHandTip_Fold, ConfigHelper::SetShowHandTip_Fold},
        Setting{"ShowOperationPromptView", "0", ConfigHelper::ShowOperationPromptView,
                ConfigHelper::SetShowOperationPromptView},
        Setting{"ShowStartupView", "0", ConfigHelper::ShowStartupView, ConfigHelper::SetShowStartupView},
        Setting{"RecordFirstCarData", "0", ConfigHelper::RecordFirstCarData, ConfigHelper::SetRecordFirstCarData},
        Setting{"NewInstall", "0", ConfigHelper::NewInstall, ConfigHelper::SetNewInstall},
        Setting{"StartUpContentTimestamp", "", ConfigHelper::StartUpContentTimestamp,
                ConfigHelper::SetStartUpContentTimestamp},
        Setting{"StartUpADContentTimestamp", "", ConfigHelper::StartUpADContentTimestamp,
                ConfigHelper::SetStartUpADContentTimestamp}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(LocalSettingsTest, EveryChangeIsWrittenThroughEvenWhenTheValueIsTheSame) {
    ConfigHelper::SetConfigValue("Quality", "Low");
    // Once the file is gone, \"Low\" is left only in memory. After the restart both values can
    // come only from what the later calls wrote, so a change must store the complete list and not
    // just its own entry.
    std::filesystem::remove(StoredList());
    ConfigHelper::SetConfigValue("Quality", "Low");
    ConfigHelper::SetConfigValue("UsageTime", "42");
    NewRun();
    EXPECT_EQ(ConfigHelper::Quality(), "Low");
    EXPECT_EQ(ConfigHelper::UsageTime(), "42");
}

TEST_F(LocalSettingsTest, KeysAreExactAndAnEmptyValueIsAValue) {
    ConfigHelper::SetConfigValue("Quality", "Low");
    ConfigHelper::SetConfigValue("quality", "Medium");
    // An empty string is stored like any other value, so the read below must give it back and not
    // the fallback \"1.0.0\".
    ConfigHelper::SetConfigValue("Protocol", "");
    NewRun();
    EXPECT_EQ(ConfigHelper::Quality(), "Low");
    EXPECT_EQ(ConfigHelper::GetConfigValue("quality", "x"), "Medium");
    EXPECT_EQ(ConfigHelper::GetConfigValue("Protocol", "1.0.0"), "");
    // This spelling was never written, so the fallback comes back although two other casings of
    // the word are stored.
    EXPECT_EQ(ConfigHelper::GetConfigValue("QUALITY", "x"), "x");
}

TEST_F(LocalSettingsTest, TheTemporaryDeviceIdIsNewAtEveryReadAndNeverStored) {
    const std::string first = ConfigHelper::TempDeviceId();
    const std::string second = ConfigHelper::TempDeviceId();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.size(), 36u);
    EXPECT_FALSE(std::filesystem::exists(StoredList()));
}

TEST_F(LocalSettingsTest, AnUnreadableStoredListIsDroppedAndEverySettingGivesItsDefault) {
    ConfigHelper::SetQuality("Low");
    std::ofstream(StoredList(), std::ios::trunc) << "not a stored list";
    // The restart forces the damaged file to be read; within the same run the list could still be
    // answered from memory.
    NewRun();
    std::vector<std::string> errors;
    // Subscribed before the first read of the new run, because that read is what finds the damage,
    // reports it and deletes the file.
    EventHelper::OnErrorEvent.Subscribe([&](int, const std::string& e) { errors.push_back(e); });
    EXPECT_EQ(ConfigHelper::Quality(), "High");
    EXPECT_EQ(errors, std::vector<std::string>{"对象转换出错，执行清理操作！"});
    EXPECT_FALSE(std::filesystem::exists(StoredList()));
}

// --- notice read marks

TEST_F(LocalSettingsTest, AMarkedNoticeIsReadAcrossRunsAndOneIdIsNeverFoundInsideAnother) {
    ConfigHelper::MarkReadNotice(12);
    ConfigHelper::MarkReadNotice(3);
    EXPECT_TRUE(ConfigHelper::HasReadNotice("12"));
    // The digits 1 and 2 both occur in the stored text \"[12]_[3]\", but \"[1]\" and \"[2]\"
    // don't. The brackets keep an id from matching part of a longer one.
    EXPECT_FALSE(ConfigHelper::HasReadNotice("1"));
    NewRun();
    EXPECT_TRUE(ConfigHelper::HasReadNotice("12"));
    EXPECT_TRUE(ConfigHelper::HasReadNotice("3"));
    EXPECT_FALSE(ConfigHelper::HasReadNotice("2"));
    EXPECT_EQ(ConfigHelper::GetConfigValue("ReadNotices", ""), "[12]_[3]");
}

TEST_F(LocalSettingsTest, MarkingANoticeTwiceStoresNothing) {
    ConfigHelper::MarkReadNotice(5);
    // With the file deleted, any write by the second call would show up as a new file.
    std::filesystem::remove(StoredList());
    ConfigHelper::MarkReadNotice(5);
    EXPECT_FALSE(std::filesystem::exists(StoredList()));
}

// --- advert display times

std::string LocalText(std::time_t time, const char* format) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// The general date-and-time forms earlier versions wrote: "2024/5/7 9:03:22", "5/7/2024 9:03:22 AM".
std::string ChineseCultureText(std::time_t time) {
    std::tm l{};
    localtime_r(&time, &l);
    char text[64];
    // Month, day and hour are written without padding, minutes and seconds with two digits.
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour,
                  l.tm_min, l.tm_sec);
    return text;
}
std::string UsCultureText(std::time_t time) {
    std::tm l{};
    localtime_r(&time, &l);
    char text[64];
    // The hour term maps 0-23 to a 12-hour clock: 0 gives 11 % 12 + 1 = 12 AM, 12 gives 23 % 12 +
    // 1 = 12 PM, and 13 gives 24 % 12 + 1 = 1 PM.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", l.tm_mon + 1, l.tm_mday, l.tm_year + 1900,
                  (l.tm_hour + 11) % 12 + 1, l.tm_min, l.tm_sec, l.tm_hour < 12 ? "AM" : "PM");
    return text;
}
std::string InvariantText(std::time_t time) { return LocalText(time, "%Y%m%d%H%M%S"); }

struct AdvertCase {
    const char* name;
    std::string (*form)(std::time_t);  // none: never shown
    int minutesAgo;
    // Minutes that must pass before the advert is due again. With 0 any past showing is old
    // enough, and -1 means the advert is shown once and never again.
    int displayMode;
    bool due;
};

class LocalSettingsAdvertTest : public LocalSettingsTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(LocalSettingsAdvertTest, AnAdvertIsDueWhenItsDisplayModeHasPassedSinceItsLastShowing) {
    const AdvertCase& c = GetParam();
    // Without a form nothing is stored, which is how an advert that was never shown looks. The key
    // ends in the advert's id, the same \"7\" that is passed to the comparison.
    if (c.form) ConfigHelper::SetConfigValue("ADScheme_7", c.form(std::time(nullptr) - c.minutesAgo * 60));
    EXPECT_EQ(ConfigHelper::CompareADTimestamp("7", c.displayMode), c.due);
}

// The hourly cases sit one minute on either side of the limit, at 59 and 61, so the seconds a test
// takes to run can't change the result.
INSTANTIATE_TEST_SUITE_P(Showings, LocalSettingsAdvertTest,
                         ::testing::Values(AdvertCase{"NeverShownOnceOnly", nullptr, 0, -1, true},
                                           AdvertCase{"NeverShownHourly", nullptr, 0, 60, true},
                                           AdvertCase{"OnceOnlyStaysShown", InvariantText, 100000, -1, false},
                                           AdvertCase{"HourlyAfterAnHour", InvariantText, 61, 60, true},
                                           AdvertCase{"HourlyWithinTheHour", InvariantText, 59, 60, false},
                                           AdvertCase{"ZeroOnceTimePassed", InvariantText, 1, 0, true},
                                           AdvertCase{"ChineseFormAfterAnHour", ChineseCultureText, 61, 60, true},
                                           AdvertCase{"ChineseFormWithinTheHour", ChineseCultureText, 59, 60, false},
                                           AdvertCase{"UsFormAfterAnHour", UsCultureText, 61, 60, true},
                                           AdvertCase{"UsFormWithinTheHour", UsCultureText, 59, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalSettingsTest, AShowingIsStoredInTheInvariantFormAndHoldsTheAdvertBack) {
    const std::time_t before = std::time(nullptr);
    ConfigHelper::SetADTimestamp("7");
    const std::string stored = ConfigHelper::GetConfigValue("ADScheme_7", "");
    // The clock may move on to the next second between taking the time and storing it, so both
    // seconds are accepted.
    EXPECT_TRUE(stored == InvariantText(before) || stored == InvariantText(before + 1)) << stored;
    NewRun();
    EXPECT_FALSE(ConfigHelper::CompareADTimestamp("7", 60));
    // Another advert has no showing of its own and is still due: times are kept for each id
    // separately.
    EXPECT_TRUE(ConfigHelper::CompareADTimestamp("8", 60));
}

struct StoredShowing {
    const char* name;
    const char* text;
};

class LocalSettingsShowingFormTest : public LocalSettingsTest, public ::testing::WithParamInterface<StoredShowing> {};

// A span of 300 years still holds back an advert whose showing was read, and only that one.
TEST_P(LocalSettingsShowingFormTest, EveryWrittenFormOfAShowingIsReadBack) {
    ConfigHelper::SetConfigValue("ADScheme_7", GetParam().text);
    // A showing that can't be read makes a timed advert due, so false here proves the text was
    // understood. The span is 157,680,000 minutes, which still fits a 32-bit int. The second
    // check, with 60 minutes, proves the time read lies in the past.
    EXPECT_FALSE(ConfigHelper::CompareADTimestamp("7", 300 * 365 * 24 * 60));
    EXPECT_TRUE(ConfigHelper::CompareADTimestamp("7", 60));
}

INSTANTIATE_TEST_SUITE_P(Forms, LocalSettingsShowingFormTest,
                         ::testing::Values(StoredShowing{"Invariant", "20240507090322"},
                                           StoredShowing{"Chinese", "2024/5/7 9:03:22"},
                                           StoredShowing{"ChinesePadded", "2024/05/07 19:03:22"},
                                           StoredShowing{"Us", "5/7/2024 9:03:22 PM"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalSettingsTest, AnUnreadableShowingCountsAsNone) {
    ConfigHelper::SetConfigValue("ADScheme_7", "yesterday");
    // A timed mode needs a readable time and treats the advert as due without one. Mode -1 only
    // needs to know that something was stored.
    EXPECT_TRUE(ConfigHelper::CompareADTimestamp("7", 60));
    EXPECT_FALSE(ConfigHelper::CompareADTimestamp("7", -1)) << "a once-only advert that was shown stays shown";
}

}  // namespace
