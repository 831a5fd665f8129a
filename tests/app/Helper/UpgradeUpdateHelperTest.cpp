#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UpgradeUpdateHelper.h"
#include "support/ContentFixture.h"

using namespace engine;

namespace {

class UpgradeUpdateHelperTest : public testing_support::ContentFixture {
protected:
    void StartWith(const std::string& rules) {
        Models::Config config;
        config.Basics.UpgradeUpdate = rules;
        Store(config, "webconfig");
        ConfigHelper::Init();
    }
};

std::string Rule(const std::string& content, bool enable, const std::string& min, const std::string& max,
                 const std::string& platforms = "[]", const std::string& channels = "[]") {
    return R"({"Enable":)" + std::string(enable ? "true" : "false") + R"(,"Content":")" + content +
           R"(","MinVersion":")" + min + R"(","MaxVersion":")" + max + R"(","Platforms":)" + platforms +
           R"(,"Channels":)" + channels + "}";
}

TEST_F(UpgradeUpdateHelperTest, TheFirstEnabledRuleThatAdmitsThisAppIsChosen) {
    struct Case {
        const char* name;
        std::string app;
        std::string rules;
        bool applies;
        std::string chosen;
    };
    const Case cases[] = {
        {"empty text", "1.0.0", "", false, ""},
        {"null list", "1.0.0", "null", false, ""},
        {"not JSON", "1.0.0", "{broken", false, ""},
        {"first of two matches", "1.2.3", "[" + Rule("a", true, "1.0.0", "2.0.0") + "," + Rule("b", true, "", "") + "]",
         true, "a"},
        {"disabled rule skipped", "1.2.3", "[" + Rule("a", false, "", "") + "," + Rule("b", true, "", "") + "]", true,
         "b"},
        {"only a disabled rule", "1.2.3", "[" + Rule("a", false, "", "") + "]", false, ""},
        {"1.9.9 below 1.10.0", "1.9.9", "[" + Rule("a", true, "1.10.0", "") + "]", false, ""},
        {"upper bound included", "1.10.0", "[" + Rule("a", true, "", "1.10.0") + "]", true, "a"},
        {"other platform", "1.0.0", "[" + Rule("a", true, "", "", R"(["Android"])") + "]", false, ""},
        {"this platform", "1.0.0", "[" + Rule("a", true, "", "", R"(["Android","Linux"])") + "]", true, "a"},
        {"other channel", "1.0.0", "[" + Rule("a", true, "", "", "[]", R"(["NoSuchChannel"])") + "]", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Application::SetVersion(c.app);
        StartWith(c.rules);
        UpgradeUpdateHelper::Config = {};
        EXPECT_EQ(UpgradeUpdateHelper::CheckUpgradeUpdate(), c.applies);
        EXPECT_EQ(UpgradeUpdateHelper::Config.Content, c.chosen);
    }
}

TEST_F(UpgradeUpdateHelperTest, ThisChannelIsAdmitted) {
    ConfigHelper::Init();  // sets the channel
    StartWith("[" + Rule("a", true, "", "", "[]", R"([")" + ConfigHelper::Channel() + R"("])") + "]");
    EXPECT_TRUE(UpgradeUpdateHelper::CheckUpgradeUpdate());
}

TEST_F(UpgradeUpdateHelperTest, NoMatchKeepsTheEarlierChoice) {
    StartWith("[" + Rule("kept", true, "", "") + "]");
    ASSERT_TRUE(UpgradeUpdateHelper::CheckUpgradeUpdate());
    StartWith("[" + Rule("never", false, "", "") + "]");
    EXPECT_FALSE(UpgradeUpdateHelper::CheckUpgradeUpdate());
    EXPECT_EQ(UpgradeUpdateHelper::Config.Content, "kept");
}

}  // namespace
