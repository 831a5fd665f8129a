/*
 * Checks the filters of ValidUtility by version, platform, channel, language and device. Version
 * and language are read from the application's own state, so the tests set them before each query;
 * the other filters get their values as arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utility/ValidUtility.h"
#include "engine/Application.h"
#include "engine/Localization.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using ValidUtilityTest = testing_support::EngineFixture;

TEST_F(ValidUtilityTest, VersionRangeIsInclusiveAndComparedPartByPart) {
    struct Case {
        const char* app;
        const char* min;
        const char* max;
        bool valid;
    } cases[] = {
        {"2.0.0", "2.0.0", "", true},
        {"3.1.4", "2.0.0", "", true},
        {"1.9.9", "2.0.0", "", false},
        {"2.5.0", "", "2.5.0", true},
        {"2.5.1", "", "2.5.0", false},
        {"2.3.10", "2.3.9", "2.10.3", true},
        {"10.0.1", "9.99.99", "", true},
        {"0.0.0", "", "", true},
        // parts longer than two digits
        {"1.100.0", "2.0.0", "", false},
        {"2.0.100", "2.1.0", "", false},
        {"2.100.0", "", "10.0.0", true},
        // fewer parts, more parts, non-digits, overlong numbers
        {"2.1", "2.1.0", "2.1.0", true},
        {"2", "2.0.0", "2.0.0", true},
        {"3.0.0", "3", "3.0", true},
        {"2.5.0.7", "", "2.5.0", true},
        {"2.5.0", "2.x.0", "2.5.0-beta", true},
        {"", "0.0.1", "", false},
        {"1.0.0", "", "99999999999999999999999.0.0", true},
        {"99999999999999999999999.0.0", "", "99999999999999999999.0.0", true},
    };
    for (const Case& c : cases) {
        Application::SetVersion(c.app);
        EXPECT_EQ(ValidUtility::ValidVersion(c.min, c.max), c.valid)
            << c.app << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(ValidUtilityTest, ListFiltersAdmitEverythingWhenEmptyAndOtherwiseOnlyTheirEntries) {
    // One table serves three filters, since they follow the same rule. Matching is exact,
    // including case: "android" does not admit "Android".
    struct Case {
        std::vector<std::string> list;
        std::string current;
        bool valid;
    } cases[] = {
        {{}, "Android", true},
        {{"IPhonePlayer"}, "Android", false},
        {{"IPhonePlayer", "Android"}, "Android", true},
        {{"android"}, "Android", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current + " in " + ::testing::PrintToString(c.list));
        EXPECT_EQ(ValidUtility::ValidPlatform(c.list, c.current), c.valid);
        EXPECT_EQ(ValidUtility::ValidChannel(c.list, c.current), c.valid);
        // ValidLang takes just the list, so the current language has to be set first.
        Localization::SetLanguage(c.current);
        EXPECT_EQ(ValidUtility::ValidLang(c.list), c.valid);
    }
}

TEST_F(ValidUtilityTest, DeviceListsNeverExclude) {
    // No device names are known to the app: a notice naming devices must still show everywhere,
    // unlike the lists above.
    for (const std::vector<std::string>& devices :
         {std::vector<std::string>{}, {"SM-G9910"}, {"iPhone14,2", "SM-G9910"}})
        EXPECT_TRUE(ValidUtility::ValidDevice(devices)) << ::testing::PrintToString(devices);
}

}  // namespace
