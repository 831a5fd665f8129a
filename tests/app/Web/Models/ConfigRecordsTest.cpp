/*
 * Parses the configuration, protocol and advert replies and checks the records and the methods
 * that work on them. Some settings in Basics arrive as JSON written inside a string, so they are
 * read in two steps: the configuration parse keeps the text, and a Read method parses that text
 * when called. The tests follow both steps, including texts that cannot be read. The adverts are
 * parsed from their own reply, and two of them are then merged into one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Models/ADScheme.h"
#include "Web/Models/AppProtocols.h"
#include "Web/Models/Config.h"
#include "engine/Json.h"
#include "support/JsonRead.h"

namespace {

// A configuration reply as the server sends it: unknown keys, a null list, JSON texts in Basics.
constexpr const char* kConfigReply = R"json({
  "Timestamp": "20261201093000",
  "CarsTimestamp": "20261130120000",
  "GenericContentTimestamp": "20261128080000",
  "ADTimestamp": "20261201000000",
  "PostsTimeStamp": "20261201091500",
  "ServerRegion": "cn-east",
  "PaintMaterials": [{"Id": 1, "Name": "金属漆", "Code": "Metallic"}, {"Id": 2, "Name": "哑光", "Code": "Matte", "Sort": 3}],
  "GlassFilmMaterials": [{"Id": 7, "Name": "隔热膜", "Code": "Thermal"}],
  "RimStyles": [{"Id": 4, "Name": "多辐", "Code": "MultiSpoke"}],
  "Languages": null,
  "StyleSeries": [{"Id": 10, "Name": "街头", "Categorys": [100, 101]}],
  "StyleCategorys": [{"Id": 100, "Name": "低趴", "Tags": [{"Id": 1000, "Name": "宽体"}, {"Id": 1001, "Name": "涂装"}]},
                     {"Id": 101, "Name": "越野", "Tags": null}],
  "Environments": [{"Id": 2, "Name": "展厅", "Type": 0, "Thumb": "env/2.png", "Bundle": "env/showroom.bundle"},
                   {"Id": 5, "Name": "实景", "Type": 2, "Thumb": "env/5.png", "Bundle": "env/ar.bundle"}],
  "BasicBundles": [{"Id": 1, "Code": "BaseAssets", "Bundle": "base/baseassets.bundle"}],
  "Basics": {
    "CurrencySymbol": "¥",
    "MapAK": "mapkey",
    "AK": "storage-ak",
    "SK": "storage-sk",
    "CloudAddress": "https://cloud.example.com/",
    "AssetAddress": "https://assets.example.com/",
    "MsgCenterAddress": "https://msg.example.com/",
    "LoginAddress": "",
    "EnableFeedback": "11",
    "TopNotices": "[{\"Id\":\"12\",\"Content\":\"新车上线\",\"Action\":\"查看\",\"Url\":\"https://news.example.com/12\",\"MinVersion\":\"3.1.0\",\"MaxVersion\":\"\",\"DisplayMode\":2,\"Platforms\":[\"Android\"],\"Langs\":null,\"Pinned\":true}]",
    "MobConfig": "{\"EnableSMS\":true}",
    "VotingScheme": "",
    "URLSchemes": "[{\"Id\":\"https://shop.example.com/\",\"Alias\":\"shop://\",\"Scheme\":\"quillaneview\",\"Type\":0},{\"Id\":\"gh_1234\",\"Alias\":\"mini://\",\"Scheme\":\"miniapp\",\"Type\":2}]",
    "InAppLinks": "[{\"Name\":\"商城\",\"Code\":\"Mall\",\"Url\":\"https://mall.example.com/\",\"Auth\":\"Required\",\"Available\":true,\"IsPortrait\":true,\"UseAppTopBar\":false}]",
    "UpgradeUpdate": "[{\"Enable\":true,\"ForceUpgrade\":false,\"Content\":\"新版本\",\"MinVersion\":\"3.0.0\",\"Platforms\":[\"Android\"],\"Channels\":null}]",
    "GarageUpdateInterval": "24",
    "AirFreshener": "{\"Enable\":true,\"LearnMore\":\"https://af.example.com/info\",\"BuyLink\":\"https://af.example.com/buy?p={0}&img={1}\",\"Products\":[{\"Name\":\"木质香\",\"Thumb\":\"af/1t.png\",\"Picture\":\"af/1.png\",\"Mask\":\"af/1m.png\",\"ProductId\":501}]}",
    "Extra": "ignored"
  }
})json";

// Each call parses the reply again and returns an independent record, so a test may change or take
// apart its copy without touching another test.
Models::Config ReadConfig() { return testing_support::ReadJson<Models::Config>(kConfigReply); }

TEST(ConfigRecords, ConfigurationReplyParses) {
    const Models::Config config = ReadConfig();
    EXPECT_EQ(config.Timestamp, "20261201093000");
    EXPECT_EQ(config.CarsTimestamp, "20261130120000");
    EXPECT_EQ(config.GenericContentTimestamp, "20261128080000");
    EXPECT_EQ(config.ADTimestamp, "20261201000000");
    EXPECT_EQ(config.PostsTimeStamp, "20261201091500");
    ASSERT_EQ(config.PaintMaterials.size(), 2u);
    EXPECT_EQ(config.PaintMaterials[1].Name, "哑光");
    EXPECT_EQ(config.PaintMaterials[1].Code, "Matte");
    // at() throws when the list is empty, which the test framework reports as a failure, so these
    // one-element lists need no size assertion first.
    EXPECT_EQ(config.GlassFilmMaterials.at(0).Code, "Thermal");
    EXPECT_EQ(config.RimStyles.at(0).Id, 4);
    // Languages is sent as null and must come out as an empty list, the same as for the Tags of
    // category 101 below.
    EXPECT_TRUE(config.Languages.empty());
    ASSERT_EQ(config.StyleSeries.size(), 1u);
    EXPECT_EQ(config.StyleSeries[0].Categorys, (std::vector<int>{100, 101}));
    ASSERT_EQ(config.StyleCategorys.size(), 2u);
    EXPECT_EQ(config.StyleCategorys[0].Tags.at(1).Name, "涂装");
    EXPECT_TRUE(config.StyleCategorys[1].Tags.empty());
    ASSERT_EQ(config.Environments.size(), 2u);
    EXPECT_EQ(config.Environments[1].Type, 2);
    EXPECT_EQ(config.Environments[0].Bundle, "env/showroom.bundle");
    EXPECT_EQ(config.BasicBundles.at(0).Code, "BaseAssets");
    EXPECT_EQ(config.Basics.CurrencySymbol, "¥");
    EXPECT_EQ(config.Basics.SK, "storage-sk");
    EXPECT_EQ(config.Basics.AssetAddress, "https://assets.example.com/");
    EXPECT_EQ(config.Basics.GarageUpdateInterval, "24");
}

// Checks that writing and reading lose nothing the record holds. The comparison is between two
// written texts, since the reply itself has unknown keys such as Extra that do not survive the
// first parse. The settings held as JSON texts have to come through the extra round of quoting
// unchanged as well.
TEST(ConfigRecords, StoredConfigurationReadsBackUnchanged) {
    const std::string stored = engine::json::ToJson(ReadConfig());
    const auto reread = engine::json::FromJson<Models::Config>(stored);
    ASSERT_TRUE(reread);
    EXPECT_EQ(engine::json::ToJson(*reread), stored);
}

TEST(ConfigRecords, NoticesReadFromTheirText) {
    // The configuration is a temporary that is gone after this statement. The notices are parsed
    // into a list of their own, so they can still be read below.
    const std::vector<NoticeItem> notices = ReadConfig().Basics.ReadTopNotices();
    ASSERT_EQ(notices.size(), 1u);
    const NoticeItem& notice = notices[0];
    EXPECT_EQ(notice.Id, "12");
    EXPECT_EQ(notice.Content, "新车上线");
    EXPECT_EQ(notice.Action, "查看");
    EXPECT_EQ(notice.Url, "https://news.example.com/12");
    EXPECT_EQ(notice.MinVersion, "3.1.0");
    EXPECT_EQ(notice.MaxVersion, "");
    EXPECT_EQ(notice.DisplayMode, 2);
    EXPECT_EQ(notice.Platforms, std::vector<std::string>{"Android"});
    // Langs is null in the notice text and Channels is not there at all; both must give an empty
    // list.
    EXPECT_TRUE(notice.Langs.empty());
    EXPECT_TRUE(notice.Channels.empty());
}

// Both tables come from strings in Basics, so the quotes inside them are escaped once in the reply
// and are plain again by the time the Read methods parse them.
TEST(ConfigRecords, SchemeAndLinkTablesReadFromTheirTexts) {
    const Models::Basics basics = ReadConfig().Basics;
    const std::vector<URLScheme> schemes = basics.ReadURLSchemes();
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(schemes[0].Alias, "shop://");
    EXPECT_EQ(schemes[0].Scheme, "quillaneview");
    EXPECT_EQ(schemes[0].Id, "https://shop.example.com/");
    EXPECT_EQ(schemes[1].Scheme, "miniapp");
    EXPECT_EQ(schemes[1].Type, 2);

    const std::vector<InAppLink> links = basics.ReadInAppLinks();
    ASSERT_EQ(links.size(), 1u);
    // The link keeps its code as text, and the enum is turned into its name for the comparison.
    // The test therefore also ties the spelling in the reply to the name table: a renamed enum
    // entry would no longer match Mall.
    EXPECT_EQ(links[0].Code, InAppLinkTypeName(InAppLinkType::Mall));
    EXPECT_EQ(links[0].Auth, "Required");
    EXPECT_TRUE(links[0].Available);
    EXPECT_TRUE(links[0].IsPortrait);
    EXPECT_FALSE(links[0].UseAppTopBar);
}

TEST(ConfigRecords, UpgradeRulesAndAirFreshenerReadFromTheirTexts) {
    const Models::Basics basics = ReadConfig().Basics;
    const std::vector<UpgradeUpdateConfig> rules = basics.ReadUpgradeUpdate();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_TRUE(rules[0].Enable);
    EXPECT_EQ(rules[0].MinVersion, "3.0.0");
    EXPECT_TRUE(rules[0].Channels.empty());

    const AirFreshenerSetting setting = basics.ReadAirFreshener();
    EXPECT_TRUE(setting.Enable);
    // The placeholders {0} and {1} must come through parsing untouched, for the link is still a
    // pattern at this point.
    EXPECT_EQ(setting.BuyLink, "https://af.example.com/buy?p={0}&img={1}");
    ASSERT_EQ(setting.Products.size(), 1u);
    EXPECT_EQ(setting.Products[0].Mask, "af/1m.png");
    EXPECT_EQ(setting.Products[0].ProductId, 501);
}

// A bad setting must not stop the caller: each Read method answers with an empty result and does
// not report an error. The texts go wrong at different levels, from text that is not JSON, through
// a list of numbers where records belong, to an object where a list belongs.
TEST(ConfigRecords, EmptyOrUnreadableTextsGiveEmptyListsAndADisabledOffer) {
    for (const char* text : {"", "not json", "[1]", "{\"Id\":1}", "null"}) {
        Models::Basics basics;
        // The same text goes into all five settings, so every reader meets every kind of bad
        // input.
        basics.TopNotices = basics.URLSchemes = basics.InAppLinks = basics.UpgradeUpdate = basics.AirFreshener = text;
        EXPECT_TRUE(basics.ReadTopNotices().empty()) << text;
        EXPECT_TRUE(basics.ReadURLSchemes().empty()) << text;
        EXPECT_TRUE(basics.ReadInAppLinks().empty()) << text;
        EXPECT_TRUE(basics.ReadUpgradeUpdate().empty()) << text;
        const AirFreshenerSetting setting = basics.ReadAirFreshener();
        // The object text with just an Id is valid JSON for this setting, as it is an object and
        // not a list. Enable is missing from it, so the offer stays off by its default.
        EXPECT_FALSE(setting.Enable) << text;
        EXPECT_TRUE(setting.Products.empty()) << text;
    }
}

// The setting is a string of binary digits, not a decimal number. "10" is read as two, which sets
// the usage report bit and leaves the error log bit clear; read as decimal ten it would look the
// same here, but "11" would then be 1011 in binary. A leading zero changes nothing. One digit
// outside 0 and 1, as in "12", makes the whole text count as no switches, and so does a sign.
TEST(ConfigRecords, FeedbackSwitchesReadTheDigitsInBaseTwo) {
    constexpr unsigned kErrorLogs = 1;
    constexpr unsigned kUsageReports = 2;
    const struct {
        const char* text;
        bool errorLogs;
        bool usageReports;
    } cases[] = {
        {"10", false, true}, {"1", true, false},   {"11", true, true},   {"01", true, false},  {"0", false, false},
        {"", false, false},  {"12", false, false}, {"-1", false, false}, {"on", false, false},
    };
    for (const auto& c : cases) {
        Models::Basics basics;
        basics.EnableFeedback = c.text;
        // The mask is compared with zero to get a bool, because the raw result for the second
        // switch would be 2 and not 1.
        EXPECT_EQ((basics.FeedbackSwitches() & kErrorLogs) != 0, c.errorLogs) << c.text;
        EXPECT_EQ((basics.FeedbackSwitches() & kUsageReports) != 0, c.usageReports) << c.text;
    }
}

TEST(ConfigRecords, ProtocolReplyParses) {
    const auto protocols = testing_support::ReadJson<Models::AppProtocols>(
        R"({"UserAgreement":"https://example.com/agreement","PrivacyPolicy":"https://example.com/privacy","Rev":3})");
    EXPECT_EQ(protocols.UserAgreement, "https://example.com/agreement");
    EXPECT_EQ(protocols.PrivacyPolicy, "https://example.com/privacy");
}

// The advert list as the server sends it.
constexpr const char* kAdvertReply = R"json([
  {"Id": "31", "Type": "CarSeriesAD", "Title": "系列", "RelatedId": 8, "DisplayMode": -1, "Duration": 0,
   "Enforce": false, "TimeStamp": "20261120000000",
   "Details": [{"Title": "", "Type": 2, "Thumb": "ad/31t.jpg", "Content": "ad/31.jpg", "Width": 1920}],
   "AttachIDs": null, "Priority": 1},
  {"Id": "32", "Type": "CarTypeAD", "Title": "车型", "RelatedId": 80, "DisplayMode": 60, "Duration": 6,
   "Enforce": true, "TimeStamp": "20261121000000",
   "Details": [{"Title": "https://example.com/more", "Type": 3, "Thumb": "ad/32t.jpg", "Content": "ad/32.mp4"},
               {"Title": "", "Type": 6, "Thumb": "", "Content": "https://live.example.com/32.m3u8"}]},
  {"Id": "33", "Type": "HomeAD", "RelatedId": 0, "Details": null}
])json";

std::vector<Models::ADScheme> ReadAdverts() {
    return testing_support::ReadJson<std::vector<Models::ADScheme>>(kAdvertReply);
}

TEST(ConfigRecords, AdvertReplyParses) {
    const std::vector<Models::ADScheme> adverts = ReadAdverts();
    ASSERT_EQ(adverts.size(), 3u);
    const Models::ADScheme& model = adverts[1];
    EXPECT_EQ(model.Id, "32");
    // The type is kept as the text the server sent and compared with the name of the enum entry,
    // so the reply and the name table have to agree on the spelling.
    EXPECT_EQ(model.Type, ADTypeName(ADType::CarTypeAD));
    EXPECT_EQ(model.Title, "车型");
    EXPECT_EQ(model.RelatedId, 80);
    EXPECT_EQ(model.DisplayMode, 60);
    EXPECT_EQ(model.Duration, 6);
    EXPECT_TRUE(model.Enforce);
    EXPECT_EQ(model.TimeStamp, "20261121000000");
    ASSERT_EQ(model.Details.size(), 2u);
    EXPECT_EQ(model.Details[0].Title, "https://example.com/more");
    EXPECT_EQ(model.Details[0].Type, 3);
    EXPECT_EQ(model.Details[0].Content, "ad/32.mp4");
    EXPECT_EQ(model.Details[1].Type, 6);
    // A negative display mode is kept as sent and not clamped to zero.
    EXPECT_EQ(adverts[0].DisplayMode, -1);
    EXPECT_EQ(adverts[0].Details.at(0).Thumb, "ad/31t.jpg");
    EXPECT_TRUE(adverts[0].AttachIDs.empty());
    EXPECT_EQ(adverts[2].Type, ADTypeName(ADType::HomeAD));
    // The third advert sends null Details and leaves out Title, DisplayMode and Duration, so it
    // shows that a sparse advert does not spoil the list around it.
    EXPECT_TRUE(adverts[2].Details.empty());
}

// Merge takes the model advert as the base and puts the details of the series advert in front of
// its own. Here ad/31.jpg comes first, followed by the two entries of advert 32. Every other field
// checked stays that of the model advert, and AttachIDs names the series advert that was merged
// in.
TEST(ConfigRecords, HubAdvertMergesTheSeriesAdvertBeforeTheModelAdvert) {
    const std::vector<Models::ADScheme> adverts = ReadAdverts();
    const Models::ADScheme& series = adverts[0];
    Models::ADScheme model = adverts[1];
    // A leftover id shows that Merge sets AttachIDs anew and does not append: 99 must be gone from
    // the result both with a series advert and without one.
    model.AttachIDs = {"99"};

    const struct {
        // A null pointer stands for a model that has no series advert. Merge must accept it and
        // return just the model's own details with no attached ids.
        const Models::ADScheme* series;
        std::vector<std::string> contents;
        std::vector<std::string> attached;
    } cases[] = {
        {&series, {"ad/31.jpg", "ad/32.mp4", "https://live.example.com/32.m3u8"}, {"31"}},
        {nullptr, {"ad/32.mp4", "https://live.example.com/32.m3u8"}, {}},
    };
    for (const auto& c : cases) {
        const Models::ADScheme merged = Models::ADScheme::Merge(model, c.series);
        std::vector<std::string> contents;
        // Only the contents are collected, as they differ between all the details and so are
        // enough to show the order.
        for (const Models::Detail& detail : merged.Details) contents.push_back(detail.Content);
        EXPECT_EQ(contents, c.contents);
        EXPECT_EQ(merged.AttachIDs, c.attached);
        EXPECT_EQ(merged.Id, "32");
        EXPECT_EQ(merged.Type, "CarTypeAD");
        EXPECT_EQ(merged.Title, "车型");
        EXPECT_EQ(merged.RelatedId, 80);
        EXPECT_EQ(merged.DisplayMode, 60);
        EXPECT_EQ(merged.Duration, 6);
        EXPECT_TRUE(merged.Enforce);
        EXPECT_EQ(merged.TimeStamp, "20261121000000");
    }
}

}  // namespace
