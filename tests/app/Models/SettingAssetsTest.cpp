/*
 * Checks that the setting profiles and tables read correctly from enciphered bundles, JSON texts
 * and the build's resources. ReadAsset runs the whole path: OpenBundle deciphers and opens a
 * bundle, the named asset is loaded, and SettingTables::Read turns its JSON into a profile.
 * LoggedErrors records error messages, so tests can tell silent defaults from unreadable data,
 * which is logged. Other tests cover the steps after reading: sub-options, the light editor's
 * flags, derived ranges, exhaust matching and the fallback between menu configurations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Models/CarSettingProfile.h"
#include "Models/ExhaustPipeProfile.h"
#include "Models/KitProfile.h"
#include "Models/SettingTables.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Xxtea.h"
#include "support/EngineFixture.h"
#include "support/JsonRead.h"

using namespace engine;
using testing_support::ReadJson;

namespace {

// A fixture folder packed by the bundler and opened as the app opens a downloaded bundle.
std::shared_ptr<AssetBundle> OpenBundle(const std::string& name) {
    // Binary mode keeps the enciphered bytes unchanged on platforms that translate line endings.
    std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
    // The empty braces are the end-of-stream iterator, so the vector takes the whole file.
    const std::vector<uint8_t> enciphered{std::istreambuf_iterator<char>(file), {}};
    const auto plain = Xxtea::Decrypt(enciphered, QUILLANE_TEST_BUNDLE_KEY);
    // A failed decryption records no failure here; the null travels through ReadAsset as an empty
    // optional, and the caller's ASSERT_TRUE reports it.
    if (!plain) return nullptr;
    BundleResult opened = AssetBundle::LoadFromMemory(*plain);
    // A bundle that does not open is reported here with its message, and the test goes on to
    // receive null.
    EXPECT_TRUE(opened) << opened.Error().message;
    return opened ? *opened : nullptr;
}

// The setting asset of that name (the first asset when the name is empty) read as a T.
template <class T>
std::optional<T> ReadAsset(const std::string& bundleName, const std::string& assetName = "") {
    auto bundle = OpenBundle(bundleName);
    if (!bundle) return std::nullopt;
    // The first asset is enough for a bundle with one profile; a bundle with several needs the
    // name.
    const auto asset =
        bundle->LoadAsset<SettingsAsset>(assetName.empty() ? bundle->GetAllAssetNames().front() : assetName);
    if (!asset) return std::nullopt;
    // The asset's name goes along because Read quotes it in the error it logs.
    return SettingTables::Read<T>(asset->json, asset->name);
}

// Collects the errors logged while it lives.
class LoggedErrors {
public:
    // The callback captures this, so an instance has to stay where it was built and must not be
    // copied.
    LoggedErrors()
        : token_(Debug::OnLogMessage().Subscribe([this](const std::string& message, LogType type) {
              // Warnings and plain messages are passed over, so counts of messages are counts of
              // errors alone.
              if (type == LogType::Error) messages.push_back(message);
          })) {}
    // The subscription ends before the members are destroyed, so no later log line reaches a dead
    // vector.
    ~LoggedErrors() { Debug::OnLogMessage().Unsubscribe(token_); }
    // Declared ahead of token_ so that it is constructed before the subscription can deliver a
    // message.
    std::vector<std::string> messages;

private:
    // decltype does not evaluate its operand: this names the token's type without subscribing
    // anything.
    decltype(Debug::OnLogMessage().Subscribe({})) token_;
};

class SettingAssetsTest : public testing_support::EngineFixture {};

TEST_F(SettingAssetsTest, TheCarProfileOfABundleReadsEveryMember) {
    // An empty optional covers every way to fail: decryption, opening, a missing asset or
    // unreadable JSON.
    const auto profile = ReadAsset<CarSettingProfile>("carprofile");
    ASSERT_TRUE(profile);
    const CarSettingProfile& p = *profile;

    const std::pair<std::string, std::string> texts[] = {
        {p.Assets.Body, "VX01_Body"},
        {p.Assets.WheelPoint, "VX01_WheelPoint"},
        {p.Assets.Shell, "VX01_Shell"},
        {p.Assets.Shadows, "VX01_Shadow_{0}"},
        {p.PartGroups.at(0).Name, "车身"},
        {p.PartGroups.at(0).Code, "body"},
        {p.PartGroups.at(0).MatCode, "M_Paint_Red"},
        {p.PartGroups.at(1).Parts.at(1), "mirror_right"},
        {p.Kits.at(1).Name, "VX01_Kit_Aero"},
        {p.InteriorKits.at(0).Name, "VX01_Interior_Race"},
        {p.Optionals.at(0).Id, "spoiler_rear"},
        {p.Optionals.at(0).Name, "尾翼"},
        {p.Optionals.at(0).Brands.at(1), "None"},
        {p.InteriorOptionals.at(0).Id, "steering_wheel"},
        {p.LightOptionals.at(0).Id, "lamp_fog"},
        {p.LightOptionals.at(0).SubOptionals, ""},  // null in the document
        {p.Lights.at(0).Id, "lamp_head"},
        {p.Lights.at(0).Name, "大灯"},
        {p.Lights.at(0).Cookie, "head_ring.png"},
        {p.Lights.at(1).Cookie, "tail_sweep"},
        {p.Decals.at(0).Name, "赛道条纹"},
        {p.Decals.at(0).PlanId, "P-2207"},
        {p.Decals.at(0).Config, "{\"Decals\": []}"},
    };
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);

    const Wheel& f = p.FrontWheel;
    const Wheel& r = p.RearWheel;
    // Integers and floats are both widened to double, so one table serves all. Exact comparison
    // holds because the fractions used, such as 12.5 and 9.5, are exact in binary.
    const std::pair<double, double> numbers[] = {
        {f.RimId, 3101},
        {f.NutId, 3201},
        {f.TireId, 3301},
        {f.CaliperId, 3401},
        {f.BrakeDiscId, 3501},
        {f.Size, 18},
        {f.JValue, 8},
        {f.ETValue, 45},
        {f.MinDipAngle, -5},
        {f.MaxDipAngle, 2},
        {f.MinOffset, -2},
        {f.MaxOffset, 3},
        {f.KValue, 235},
        {f.BValue, 45},
        {f.CaliperAngle, 30},
        {f.CaliperD_Value, 12.5},
        {f.CaliperAdaptedMinRimSize, 17},
        {f.CaliperAdaptedMinBrakeDiscSize, 320},
        {f.CaliperAdaptedMaxBrakeDiscSize, 380},
        {f.BrakeDiscSize, 345},
        {f.BrakeDiscThickness, 30},
        {r.RimId, 3102},
        {r.Size, 19},
        {r.JValue, 9.5},
        {r.CaliperAngle, -20},
        {r.BrakeDiscThickness, 26},
        {p.Shock.MinHeight, -4},
        {p.Shock.MaxHeight, 3},
        {p.Shock.ChassisHeight, 14.5},
        {p.Lights.at(1).DefaultColor, 5},
    };
    // The table has no names, so a failure reports the row's index, counted from 0.
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(numbers[i].first, numbers[i].second) << "number " << i;

    EXPECT_EQ(p.PartGroups.at(0).Color, (Rgba8{178, 24, 30, 255}));
    EXPECT_EQ(p.Lights.at(0).Colors, (std::vector<int>{0, 1, 2, 9}));
    EXPECT_TRUE(p.Lights.at(0).BagCookie);
    EXPECT_TRUE(p.Lights.at(0).Open);
    EXPECT_FALSE(p.Lights.at(1).BagCookie);
    EXPECT_FALSE(p.Lights.at(1).Open);
    EXPECT_FALSE(f.RimObj) << "the factory templates come from the product bundles, not the profile";
    EXPECT_FALSE(p.Optionals.at(0).Subs) << "the sub-options are read when the car is loaded";
}

TEST_F(SettingAssetsTest, MissingMembersKeepTheirDefaults) {
    // Objects are given with a single member each, so every other member checked below shows its
    // default, at the top level as well as inside nested objects and lists.
    const auto p = ReadJson<CarSettingProfile>(R"({"Assets": {"Body": "B"}, "FrontWheel": {"Size": 17},
        "PartGroups": [{"Code": "body"}], "Optionals": [{"Id": "o"}], "Lights": [{"Id": "l"}]})");
    EXPECT_EQ(p.Assets.Body, "B");
    EXPECT_EQ(p.Assets.Shadows, "");
    EXPECT_EQ(p.FrontWheel.Size, 17);
    EXPECT_EQ(p.FrontWheel.JValue, 0);
    EXPECT_EQ(p.FrontWheel.CaliperD_Value, 0);
    EXPECT_EQ(p.RearWheel.Size, 0);
    EXPECT_EQ(p.PartGroups.at(0).Color, (Rgba8{0, 0, 0, 0})) << "a colour member starts at 0";
    EXPECT_TRUE(p.PartGroups.at(0).Parts.empty());
    EXPECT_TRUE(p.Optionals.at(0).Brands.empty());
    EXPECT_EQ(p.Optionals.at(0).SubOptionals, "");
    EXPECT_EQ(p.Lights.at(0).DefaultColor, 0);
    EXPECT_TRUE(p.Lights.at(0).Colors.empty());
    EXPECT_FALSE(p.Lights.at(0).Open);
    EXPECT_TRUE(p.Kits.empty() && p.InteriorKits.empty() && p.LightOptionals.empty() && p.Decals.empty());
    EXPECT_EQ(p.Shock.ChassisHeight, 0);

    // An empty object is a readable profile with empty lists, not an error.
    const auto kit = ReadJson<KitProfile>("{}");
    EXPECT_TRUE(kit.Partials.empty() && kit.Materials.empty() && kit.Lights.empty());
    // The innermost clip is an empty object, which takes the check of defaults through three
    // levels of lists.
    const auto exhaust = ReadJson<ExhaustPipeProfile>(R"({"Groups": [{"Audios": [{"Clips": [{}]}]}]})");
    const ExhaustPipeAudio& audio = exhaust.Groups.at(0).Audios.at(0);
    EXPECT_EQ(audio.ValveStatus, ExhaustPipeValve::None);
    EXPECT_EQ(audio.Label, ExhaustPipeAudioLabel::无);
    EXPECT_EQ(audio.Clips.at(0).Time, 0);
    EXPECT_FALSE(exhaust.Groups.at(0).WithValve);
    const auto menu = ReadJson<FuncAuthority>(R"({"Name": "外观"})");
    EXPECT_FALSE(menu.Enable);
}

TEST_F(SettingAssetsTest, WrongTypesMakeAProfileUnreadable) {
    // Each text breaks one rule: a word for a number, 300 for a byte whose limit is 255, a string
    // for a list, a fraction in a list of whole numbers, and an array where the profile object
    // belongs. One bad member deep inside makes the whole profile unreadable.
    const char* cases[] = {
        R"({"FrontWheel": {"Size": "eighteen"}})",
        R"({"PartGroups": [{"Color": {"r": 300}}]})",
        R"({"Optionals": [{"Brands": "Original"}]})",
        R"({"Lights": [{"Colors": [1.5]}]})",
        R"([])",
    };
    for (const char* text : cases) {
        // A new collector per case keeps the count at one; a shared one would add up the errors of
        // earlier cases.
        LoggedErrors errors;
        EXPECT_FALSE(SettingTables::Read<CarSettingProfile>(text, "profile")) << text;
        // ASSERT rather than EXPECT, because the next line indexes the first message.
        ASSERT_EQ(errors.messages.size(), 1u) << text;
        EXPECT_NE(errors.messages[0].find("\"profile\""), std::string::npos) << errors.messages[0];
    }
}

TEST_F(SettingAssetsTest, EightBitColoursTravelAsByteMembers) {
    // Four different non-zero values, so a member that was reset or swapped cannot pass for one
    // that was kept.
    Rgba8 colour{1, 2, 3, 4};
    EXPECT_EQ(json::ToJson(colour), R"({"r":1,"g":2,"b":3,"a":4})");
    // The colour is captured by reference, so each read starts from what the previous one left.
    const auto readInto = [&colour](std::string_view text) {
        return json::FromValue(json::Value::Parse(text).Value(), colour);
    };
    ASSERT_TRUE(readInto(R"({"g": 200})"));
    EXPECT_EQ(colour, (Rgba8{1, 200, 3, 4})) << "a missing member keeps its value";
    // 9 is a valid byte but 256 is not. Red staying 1 shows that the members are stored only once
    // all of them have been read.
    EXPECT_FALSE(readInto(R"({"r": 9, "a": 256})"));
    EXPECT_EQ(colour, (Rgba8{1, 200, 3, 4})) << "a colour that does not read is left as it was";
    // A colour written as a string is refused: this form takes only an object with byte members.
    EXPECT_FALSE(readInto(R"("#FF0000")"));
}

TEST_F(SettingAssetsTest, SubOptionalsFillOneSubListPerBrand) {
    auto profile = ReadAsset<CarSettingProfile>("carprofile");
    ASSERT_TRUE(profile);
    // The text opens two lists and closes neither, so it cannot be parsed. The entry lands at
    // index 1, behind the lamp whose text is null.
    profile->LightOptionals.push_back({.Id = "broken", .SubOptionals = "[[{\"Id\": \"x\"}"});
    // Created after the bundle was read, so that only errors from ReadSubOptionals are counted.
    LoggedErrors errors;
    profile->ReadSubOptionals();

    const Optional& spoiler = profile->Optionals.at(0);
    ASSERT_TRUE(spoiler.Subs);
    // Sub-list i belongs to brand i, so brands without sub-options need an empty list to keep the
    // later ones in place. Here the first two are empty and the third brand has one entry.
    ASSERT_EQ(spoiler.Subs->size(), 3u) << "one sub-list per brand";
    EXPECT_TRUE(spoiler.Subs->at(0).empty() && spoiler.Subs->at(1).empty());
    ASSERT_EQ(spoiler.Subs->at(2).size(), 1u);
    const Optional& end = spoiler.Subs->at(2).at(0);
    EXPECT_EQ(end.Id, "spoiler_end");
    EXPECT_EQ(end.Name, "尾翼端板");
    EXPECT_EQ(end.Brands, (std::vector<std::string>{"None", "VX01_Kit_Sport"}));
    EXPECT_FALSE(end.Subs) << "only the profile's own slots are filled";

    const Optional& wheel = profile->InteriorOptionals.at(0);
    ASSERT_TRUE(wheel.Subs);
    ASSERT_EQ(wheel.Subs->size(), 1u);
    EXPECT_EQ(wheel.Subs->at(0).at(0).Id, "paddle");

    // No text and bad text both leave Subs unset and do not disturb the other slots; the
    // difference lies in the log, where only the bad text leaves an error.
    EXPECT_FALSE(profile->Optionals.at(1).Subs) << "an empty text keeps Subs none";
    EXPECT_FALSE(profile->LightOptionals.at(0).Subs) << "a null text keeps Subs none";
    EXPECT_FALSE(profile->LightOptionals.at(1).Subs) << "an unreadable text keeps Subs none";
    // The empty text and the null one are silent, so the single message must be about the broken
    // entry, and it names its id.
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("broken"), std::string::npos) << errors.messages[0];
}

TEST_F(SettingAssetsTest, ALightFromItsEditorOffersTheEnabledColoursInOrder) {
    // The flags are set in the order 3, 0, 7 but the colours come out as 0, 3, 7, since the result
    // follows the flag index. With no flag set the list is empty, and the default colour 3 is not
    // put in its place.
    const struct {
        std::vector<int> enabled;
        std::vector<int> colors;
    } cases[] = {
        {{3, 0, 7}, {0, 3, 7}},
        {{}, {}},
        {{15}, {15}},
    };
    for (const auto& c : cases) {
        LightSettingEditor editor;
        editor.Id = "lamp_head";
        editor.Name = "大灯";
        editor.DefaultColor = 3;
        editor.Cookie = "ring.png";
        editor.BagCookie = true;
        editor.Open = true;
        editor.Colors = {9};  // not copied: the flags decide
        // The flags need their full length before any is set by index; a vector left empty would
        // be written out of bounds.
        editor.ColorEnables.assign(LightSettingEditor::kColorCount, false);
        for (int i : c.enabled) editor.ColorEnables[i] = true;
        const LightSetting light(editor);
        EXPECT_EQ(light.Colors, c.colors);
        EXPECT_EQ(light.Id, "lamp_head");
        EXPECT_EQ(light.Name, "大灯");
        EXPECT_EQ(light.DefaultColor, 3);
        EXPECT_EQ(light.Cookie, "ring.png");
        EXPECT_TRUE(light.BagCookie && light.Open);
    }
}

TEST_F(SettingAssetsTest, AnEditorFromALightFlagsItsColours) {
    std::vector<int> all;
    for (int i = 0; i < 16; ++i) all.push_back(i);
    // A light without colours gets its default as the only enabled one, so an empty list with
    // default 5 becomes {5}. A list that has colours is taken as it is: {2, 9} does not gain the
    // default 5. SelectAll is set once all 16 are present.
    const struct {
        std::vector<int> colors;
        int defaultColor;
        std::vector<int> expected;
        bool selectAll;
    } cases[] = {
        {{}, 5, {5}, false},
        {{2, 9}, 5, {2, 9}, false},
        {all, 0, all, true},
    };
    for (const auto& c : cases) {
        LightSetting light;
        light.Id = "lamp_tail";
        light.DefaultColor = c.defaultColor;
        light.Colors = c.colors;
        light.Open = true;
        const LightSettingEditor editor(light);
        EXPECT_EQ(editor.Colors, c.expected);
        EXPECT_EQ(editor.ColorsCount, static_cast<int>(c.expected.size()));
        EXPECT_EQ(editor.SelectAll, c.selectAll);
        // The loop below indexes 16 flags, so a shorter vector has to stop the test here.
        ASSERT_EQ(editor.ColorEnables.size(), 16u);
        // Every flag is compared, so one that is set without its colour in the list fails as well
        // as one that is missing.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(editor.ColorEnables[i], std::find(c.expected.begin(), c.expected.end(), i) != c.expected.end())
                << i;
        EXPECT_EQ(editor.Id, "lamp_tail");
        EXPECT_TRUE(editor.Open);
    }
}

TEST_F(SettingAssetsTest, SpacerRangesAndFixedRideHeights) {
    // The spacer limits are the offset limits times ten, with the sign kept: -2 gives -20 and 3
    // gives 30.
    const struct {
        int minOffset, maxOffset, minSpacer, maxSpacer;
    } spacers[] = {{-2, 3, -20, 30}, {0, 0, 0, 0}, {1, 5, 10, 50}};
    for (const auto& c : spacers) {
        Wheel wheel;
        wheel.MinOffset = c.minOffset;
        wheel.MaxOffset = c.maxOffset;
        EXPECT_EQ(wheel.MinSpacer(), c.minSpacer);
        EXPECT_EQ(wheel.MaxSpacer(), c.maxSpacer);
    }
    // A ride height is fixed when both limits are equal, whatever their value: 2.5 with 2.5
    // counts, and so does 0 with 0, which is also what a profile without shock data holds.
    const struct {
        float minHeight, maxHeight;
        bool fixed;
    } shocks[] = {{2.5f, 2.5f, true}, {0, 0, true}, {-4, 3, false}};
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    for (const auto& c : shocks) EXPECT_EQ((CarShock{c.minHeight, c.maxHeight, 14}.FixedHeight()), c.fixed);
}

TEST_F(SettingAssetsTest, KitBundlesCarryTheirProfilesByName) {
    // This bundle holds two profiles of different types, so each is asked for by its asset name.
    const auto kit = ReadAsset<KitProfile>("kitprofile", "KitProfile.asset");
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->Target, "VX01_Kit_Sport");
    ASSERT_EQ(kit->Partials.size(), 2u);
    EXPECT_EQ(kit->Partials[0].Name, "运动尾翼");
    EXPECT_TRUE(kit->Partials[0].NonBody);
    EXPECT_TRUE(kit->Partials[1].Decal);
    ASSERT_EQ(kit->Materials.size(), 2u);
    EXPECT_EQ(kit->Materials[0].Code, "CarbonFiber");
    EXPECT_EQ(kit->Materials[0].Parts.at(1).Key, "skirt_sport");
    EXPECT_EQ(kit->Materials[0].Parts.at(1).Value, "Carbon");
    ASSERT_EQ(kit->Lights.size(), 1u);
    EXPECT_EQ(kit->Lights[0].Cookie, "brake_bar.png");

    const auto exhaust = ReadAsset<ExhaustPipeProfile>("kitprofile", "ExhaustPipeProfile.asset");
    ASSERT_TRUE(exhaust);
    EXPECT_EQ(exhaust->Engines, (std::vector<std::string>{"V8", "I6"}));
    EXPECT_EQ(exhaust->Sections.Middles, (std::vector<std::string>{"M_Stock", "M_Straight"}));
    EXPECT_EQ(exhaust->Sections.Tails.at(0), "T_Quad");
    ASSERT_EQ(exhaust->Groups.size(), 2u);
    const ExhaustPipeGroup& valved = exhaust->Groups[1];
    EXPECT_TRUE(valved.WithValve);
    ASSERT_EQ(valved.Audios.size(), 2u);
    EXPECT_EQ(valved.Audios[0].ValveStatus, ExhaustPipeValve::Open);
    EXPECT_EQ(valved.Audios[1].ValveStatus, ExhaustPipeValve::Close);
    // An audio's label is a set of bit flags: 16 for the first name and 32 for the second combine
    // to 48. A clip carries a single flag, as the third one below does with 32.
    EXPECT_EQ(static_cast<int>(valved.Audios[0].Label),
              static_cast<int>(ExhaustPipeAudioLabel::加速3D) | static_cast<int>(ExhaustPipeAudioLabel::驶过3D));
    ASSERT_EQ(valved.Audios[0].Clips.size(), 3u);
    EXPECT_EQ(valved.Audios[0].Clips[2].Label, ExhaustPipeAudioLabel::驶过3D);
    EXPECT_EQ(valved.Audios[0].Clips[2].Time, 11.25f);
}

TEST_F(SettingAssetsTest, AnExhaustGroupMatchesOnlyAllFourCodesExactly) {
    ExhaustPipeGroup group;
    group.Header = "H_Long";
    group.Front = "F_Stock";
    group.Middle = "M_Straight";
    group.Tail = "T_Quad";
    // Changing each code in turn shows that all four are compared. The last two rows differ just
    // by letter case and by a trailing space, so no normalising takes place.
    const struct {
        const char *header, *front, *middle, *tail;
        bool matches;
    } cases[] = {
        {"H_Long", "F_Stock", "M_Straight", "T_Quad", true},   {"H_Stock", "F_Stock", "M_Straight", "T_Quad", false},
        {"H_Long", "F_Other", "M_Straight", "T_Quad", false},  {"H_Long", "F_Stock", "M_Stock", "T_Quad", false},
        {"H_Long", "F_Stock", "M_Straight", "T_Dual", false},  {"h_long", "F_Stock", "M_Straight", "T_Quad", false},
        {"H_Long", "F_Stock", "M_Straight", "T_Quad ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(group.Matches(c.header, c.front, c.middle, c.tail), c.matches) << c.header << c.tail;
}

TEST_F(SettingAssetsTest, AudioLabelsNameTheirLocalisationKeys) {
    // Names belong to 0 and to the single bits up to 512. A combination such as 3 (1 | 2) has no
    // name of its own and gives an empty text, as does 1024, which lies past the last flag.
    const std::pair<int, std::string_view> cases[] = {
        {0, "无"},         {1, "启动"},    {2, "空档"},  {4, "加速2D"}, {8, "减速2D"},
        {16, "加速3D"},    {32, "驶过3D"}, {64, "静态"}, {128, "动态"}, {256, "静态车内"},
        {512, "动态车内"}, {3, ""},        {1024, ""},
    };
    for (const auto& [value, name] : cases)
        EXPECT_EQ(LabelName(static_cast<ExhaustPipeAudioLabel>(value)), name) << value;
}

TEST_F(SettingAssetsTest, TheBuildsTablesReadWhole) {
    // Collecting starts before the first table is read, so the check at the end covers all of
    // them.
    LoggedErrors errors;
    const auto materials = SettingTables::StandardKitMaterials();
    ASSERT_FALSE(materials.empty());
    std::set<std::string> codes;
    for (const auto& m : materials) {
        EXPECT_FALSE(m.Code.empty() || m.Name.empty());
        // insert() returns false in second for a code already in the set, which makes a duplicate
        // fail under its own name.
        EXPECT_TRUE(codes.insert(m.Code).second) << "one entry per code: " << m.Code;
    }

    const auto partText = Resources::LoadText("Config/partialsset");
    ASSERT_TRUE(partText);
    const auto parts = SettingTables::Read<std::vector<PartialSetting>>(*partText, "Config/partialsset");
    // The optional is tested before it is dereferenced, so an unreadable table fails here and does
    // not reach the loop.
    ASSERT_TRUE(parts && !parts->empty());
    std::set<std::string> ids;
    for (const auto& part : *parts) {
        EXPECT_FALSE(part.Id.empty() || part.Name.empty());
        EXPECT_TRUE(ids.insert(part.Id).second) << "one entry per part id: " << part.Id;
    }

    const auto colors = SettingTables::LightColors();
    // The editor's flags and the light profiles refer to colours by index into this table, so its
    // length has to change together with kColorCount.
    EXPECT_EQ(colors.size(), static_cast<std::size_t>(LightSettingEditor::kColorCount)) << "one colour per editor flag";
    for (const auto& c : colors) EXPECT_EQ(c.a, 255);

    // An empty configuration name selects the standard menus.
    const auto menus = SettingTables::MenuAuthorities("");
    std::vector<std::string> names;
    for (const auto& m : menus) {
        names.push_back(m.Name);
        EXPECT_TRUE(m.Enable) << m.Name;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(m.Node.rfind("Menus/", 0), 0u) << m.Node;
    }
    // The whole list is compared, so the order of the entries is fixed as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"外观", "外观-套件", "外观-选装", "内饰", "内饰-套件", "内饰-选装",
                                               "性能-排气"}));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SettingAssetsTest, MenuConfigurationsFallBackToTheStandardOne) {
    WriteResource("MenuControl/Dealer",
                  R"([{"Name": "性能-排气", "Node": "Menus/PerformanceSub/Exhaust", "Enable": false}])");
    WriteResource("MenuControl/Broken", R"([{"Name": "外观", "Enable": "no"}])");
    // The standard menus are read first to supply the expected count, so the table below holds no
    // number that would need changing with them.
    const auto standard = SettingTables::MenuAuthorities("Standard");
    const struct {
        const char* config;
        std::size_t count;
        bool firstEnabled;
        // Dealer gives one entry, so a configuration replaces the standard menus and is not merged
        // with them. An absent one falls back without an error, while one that exists but cannot
        // be read gives no menus and one logged error.
        std::size_t errors;
    } cases[] = {
        {"Dealer", 1, false, 0},
        {"", standard.size(), true, 0},
        {"Missing", standard.size(), true, 0},
        {"Broken", 0, false, 1},  // present but unreadable: nothing, logged
    };
    for (const auto& c : cases) {
        LoggedErrors errors;
        const auto menus = SettingTables::MenuAuthorities(c.config);
        ASSERT_EQ(menus.size(), c.count) << c.config;
        // The broken configuration yields no entry, so its firstEnabled value is not looked at.
        if (!menus.empty()) {
            EXPECT_EQ(menus[0].Enable, c.firstEnabled) << c.config;
        }
        EXPECT_EQ(errors.messages.size(), c.errors) << c.config;
    }
}

}  // namespace
