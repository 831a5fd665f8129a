/*
 * Checks that the app's settings and upgrade rules come out of their JSON as expected. The first
 * test loads the settings resource and deciphers its two keys with the identifier stored beside
 * them. The others use inline text and values: one ties channel names to the enum in both
 * directions, one reads a list of upgrade rules.
 */
#include <gtest/gtest.h>

#include "Configs/AppSetting.h"
#include "Configs/UpgradeUpdateConfig.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Xxtea.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AppSettingTest : public testing_support::EngineFixture {};

TEST_F(AppSettingTest, TheStandardBuildsSettingsLoadAndTheirKeysDecipher) {
    const auto text = Resources::LoadText("Config/AppSetting");
    ASSERT_TRUE(text);
    const auto read = json::FromJson<AppSetting>(*text);
    ASSERT_TRUE(read) << read.Error().message;
    const AppSetting& setting = *read;
    EXPECT_EQ(setting.Channel, APPChannel::Vantor);
    EXPECT_EQ(setting.EntAlias, "") << "the standard build has no enterprise alias";
    EXPECT_FALSE(setting.NoLogin);
    EXPECT_EQ(setting.HomeView, "");

    const auto key = Xxtea::DecryptFromBase64(setting.Key, setting.Identifier);
    const auto bundleKey = Xxtea::DecryptFromBase64(setting.BundleKey, setting.Identifier);
    ASSERT_TRUE(key && bundleKey);
    EXPECT_GE(key->size(), 16u);
    EXPECT_GE(bundleKey->size(), 16u);
    EXPECT_NE(*key, *bundleKey);
    std::string other = setting.Identifier;
    // Flipping the lowest bit of the first character keeps the length and changes a single bit.
    // Decryption must then report failure rather than return garbage.
    other[0] ^= 1;
    EXPECT_FALSE(Xxtea::DecryptFromBase64(setting.Key, other)) << "only the identifier deciphers them";
}

TEST_F(AppSettingTest, ChannelsTravelByName) {
    const std::pair<APPChannel, const char*> cases[] = {
        {APPChannel::VantorEditor, "VantorEditor"},
        {APPChannel::HUAWEI, "HUAWEI"},
        {APPChannel::Larkford4S, "Larkford4S"},
        {APPChannel::Ent, "Ent"},
    };
    for (auto [channel, name] : cases) {
        EXPECT_EQ(ToString(channel), name);
        EXPECT_EQ(ParseAPPChannel(name), channel);
    }
    // Pins the number as well as the name, so a new enumerator that shifts Ent away from 13 fails
    // here.
    EXPECT_EQ(static_cast<int>(APPChannel::Ent), 13);
    EXPECT_FALSE(json::FromJson<AppSetting>(R"({"Channel":"Nowhere"})"));
    // A number is refused just like an unknown name.
    EXPECT_FALSE(json::FromJson<AppSetting>(R"({"Channel":1})"));
}

TEST_F(AppSettingTest, UpgradeRulesReadFromTheWebConfigurationText) {
    // Platforms is null and the second rule has no Channels; both read as empty lists. The unknown
    // key Extra is ignored, and #Newline stays in Content as plain text.
    const auto read = json::FromJson<std::vector<UpgradeUpdateConfig>>(
        R"([{"Enable":true,"ForceUpgrade":true,"Content":"新版本#Newline更快","Link":"",
        "MinVersion":"2.0.0","MaxVersion":"","Channels":["Vantor","HUAWEI"],"Platforms":null,"Appmarkets":["huawei"],"Extra":1},
        {"Enable":false}])");
    ASSERT_TRUE(read) << read.Error().message;
    const std::vector<UpgradeUpdateConfig>& rules = *read;
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_TRUE(rules[0].ForceUpgrade);
    EXPECT_EQ(rules[0].Content, "新版本#Newline更快");
    EXPECT_EQ(rules[0].MinVersion, "2.0.0");
    EXPECT_EQ(rules[0].Channels, (std::vector<std::string>{"Vantor", "HUAWEI"}));
    EXPECT_TRUE(rules[0].Platforms.empty()) << "null: every platform";
    EXPECT_FALSE(rules[1].Enable);
    EXPECT_TRUE(rules[1].Channels.empty());
}

}  // namespace
