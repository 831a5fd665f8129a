/*
 * Fits kits, optional parts and exhaust sections to a test car and checks three things together:
 * which factory parts are hidden, which objects stand under the kit root, and what the plan
 * records. Kits are written as small maps from asset path to content, which Cached turns into
 * bundles, so only the failed-download test goes to a server. KitHelper keeps the fitted kit, its
 * index and the hidden parts between calls, so the steps within a test build on each other. Many
 * ids are chosen to look alike, since a part must be matched by its whole id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper/CoroutineHelper.h"
#include "Helper/KitHelper.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Json.h"
#include "support/KitFixture.h"
#include "support/TestServer.h"

using kit_test::Assets;
using Strings = std::vector<std::string>;

namespace {

// A material reaches a part through its key: 13_1 takes Carbon, and 20_1 brings Matte to its whole
// group 20. The key 13_10 starts with the same characters as 13_1 and would wrongly bring in Gloss
// if keys were compared as plain prefixes.
const char* kKitAProfile = R"({"Partials": [{"Id": "13_1", "NonBody": true, "Decal": true}],
  "Materials": [{"Code": "Carbon", "Parts": [{"Key": "13_1", "Value": "c"}]},
                {"Code": "Gloss", "Parts": [{"Key": "13_10", "Value": "g"}]},
                {"Code": "Matte", "Parts": [{"Key": "20_1", "Value": "m"}]}]})";

// Kit A: a part "13_1" and a group "20" of two parts; kit B: one part "20_1".
const Assets kKitA = {{"kita/13_1.prefab", R"({"name": "13_1"})"},
                      {"kita/20.prefab", R"({"name": "20", "children": [{"name": "20_1"}, {"name": "20_2"}]})"},
                      {"kitprofile.asset", kKitAProfile}};
// Covers just one of the places kit A covers, so changing from A to B shows which factory parts
// come back. Its profile is empty: no materials and no flags.
const Assets kKitB = {{"kitb/20_1.prefab", R"({"name": "20_1"})"}, {"kitprofile.asset", R"({})"}};

}  // namespace

class KitHelperTest : public kit_test::KitFixture {};

// A part is found when its id, without a leading x, equals the name or goes on after it with an
// underscore. So 13_1 finds 13_1_2 and x13_1_60 but not 13_10, while 13_1_2_4 does not fall back
// to 13_1_2. A name asked for with the x finds nothing, although x13_1_60 begins with it.
TEST_F(KitHelperTest, PartsAreMatchedByWholeIds) {
    const struct {
        const char* name;
        bool kitParts;
        Strings found;
    } cases[] = {
        {"x13_1", true, {}},
        {"13", false, {"13_1", "13_10", "13_1_2", "x13_1_60"}},
        {"13_1", false, {"13_1", "13_1_2", "x13_1_60"}},
        {"13_1_2", false, {"13_1_2"}},
        {"13_1_2_4", false, {}},
        {"13_1", true, {"13_1", "13_1_2", "x13_1_60", "13_1"}},
        {"13_1_2_4", true, {}},
    };
    // Kit A must be fitted first: its own 13_1 is the second "13_1" in the row that includes kit
    // parts, listed after the factory ones.
    ASSERT_TRUE(KitHelper::SwitchKit(0, Cached(CatalogueKit("KitA", "kits/a.bundle"), kKitA)));
    for (const auto& c : cases)
        EXPECT_EQ(Names(KitHelper::GetSimilarParts(CarHelper::CarBody.Get(), c.name, c.kitParts)), c.found)
            << c.name << (c.kitParts ? " with kit parts" : "");
}

TEST_F(KitHelperTest, AKitReplacesTheFactoryPartsItCoversAndASecondKitPutsThemBack) {
    const auto kitA = Cached(CatalogueKit("KitA", "kits/a.bundle"), kKitA);
    ASSERT_TRUE(KitHelper::SwitchKit(0, kitA));
    // The two parts of group 20 stand directly under the kit root, last child first, with no
    // object for the group itself. Partials, in contrast, names the group and not its parts.
    EXPECT_EQ(KitRootChildren(), (Strings{"13_1", "20_2", "20_1"}));
    // One kit part can hide several factory parts: 13_1 also takes away its sub-part 13_1_2 and
    // x13_1_60.
    EXPECT_EQ(Names(KitHelper::OriginalObjs()), (Strings{"13_1", "13_1_2", "x13_1_60", "20_1"}));
    for (const char* path : {"13/13_1", "13/13_1_2", "13/x13_1_60", "20/20_1"}) EXPECT_FALSE(Shown(path)) << path;
    EXPECT_TRUE(Shown("13/13_10"));
    EXPECT_EQ(KitHelper::Partials(), (Strings{"13_1", "20"}));
    // The tag comes from the NonBody flag in the kit's profile.
    EXPECT_EQ(KitHelper::KitRoot()->GetTransform()->Find("13_1")->GetSceneObject()->Tag(), "nonbody");
    ASSERT_TRUE(plan->Kit);
    EXPECT_EQ(plan->Kit->Code, "KitA");
    EXPECT_EQ(KitHelper::KitIndex(), 0);
    Strings materials;
    for (const auto& m : *plan->Kit->Partials) materials.push_back(*m->PartialId + ":" + *m->MatCode);
    EXPECT_EQ(materials, (Strings{"13_1:Carbon", "20:Matte"})) << "a material of 13_10 is none of 13_1";

    // There is no step back to the factory car in between. The change itself must first show all
    // that kit A had hidden and then hide only what kit B covers, which leaves 20_1 hidden
    // throughout.
    ASSERT_TRUE(KitHelper::SwitchKit(1, Cached(CatalogueKit("KitB", "kits/b.bundle"), kKitB)));
    EXPECT_EQ(KitRootChildren(), (Strings{"20_1"}));
    EXPECT_EQ(Names(KitHelper::OriginalObjs()), (Strings{"20_1"}));
    for (const char* path : {"13/13_1", "13/13_1_2", "13/x13_1_60"}) EXPECT_TRUE(Shown(path)) << path;
    EXPECT_EQ(plan->Kit->Code, "KitB");

    // Index -1 with no bundle takes the kit off, and the plan then holds no kit record at all, not
    // an empty one.
    ASSERT_TRUE(KitHelper::SwitchKit(-1, nullptr));
    EXPECT_TRUE(KitRootChildren().empty());
    EXPECT_TRUE(Shown("20/20_1"));
    EXPECT_FALSE(plan->Kit);
    EXPECT_EQ(KitHelper::KitIndex(), -1);
}

TEST_F(KitHelperTest, AKitWhoseBundleHoldsNoPartLeavesCarAndPlanAsTheyWere) {
    ASSERT_TRUE(KitHelper::SwitchKit(0, Cached(CatalogueKit("KitA", "kits/a.bundle"), kKitA)));
    // The bundle has a profile but no prefab. SwitchKit has to refuse it without first taking kit
    // A off, or the car would be left with neither kit.
    const auto empty = Cached(CatalogueKit("KitB", "kits/empty.bundle"), {{"kitprofile.asset", "{}"}});
    EXPECT_FALSE(KitHelper::SwitchKit(1, empty));
    EXPECT_EQ(plan->Kit->Code, "KitA");
    EXPECT_EQ(KitHelper::KitIndex(), 0);
    EXPECT_EQ(KitHelper::Partials(), (Strings{"13_1", "20"}));
    EXPECT_EQ(KitRootChildren(), (Strings{"13_1", "20_2", "20_1"}));
    EXPECT_FALSE(Shown("13/13_1"));
}

TEST_F(KitHelperTest, AFailedDownloadShowsItsMessageAndFitsNothing) {
    testing_support::TestServer assets;  // answers every path with 404
    std::vector<std::string> messages;
    EventHelper::OnErrorEvent.Subscribe([&](int, const std::string& text) { messages.push_back(text); });
    bool done = false, applied = false;
    // The coroutine outlives this expression while it waits. The kit is therefore passed by value,
    // which stores it in the coroutine's frame, and the lambda captures nothing, because its
    // closure object is gone after the statement. The two flags may be references, as they belong
    // to the test, which waits for done.
    CoroutineHelper::StartCoroutine([](Models::CarKit kit, bool& done, bool& applied) -> engine::Routine {
        co_await KitHelper::LoadBundle(kit, nullptr, [&applied](std::shared_ptr<KitBundleHelper> bundle) {
            applied = KitHelper::SwitchKit(0, bundle);
        });
        // Set after the await whatever its outcome, so the wait below also ends when the download
        // fails.
        done = true;
    }(CatalogueKit("KitA", assets.BaseUrl() + "/kits/a.bundle"), done, applied));
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // Exactly one message is shown; its text says that fetching the resource failed.
    EXPECT_EQ(messages, (Strings{"获取资源失败！"}));
    EXPECT_FALSE(applied);
    // A failed download must leave no entry behind that a later call could take for a loaded
    // bundle.
    EXPECT_FALSE(KitHelper::Bundles.contains("KitA"));
    EXPECT_FALSE(KitHelper::bundleHelper);
    EXPECT_FALSE(plan->Kit);
    EXPECT_TRUE(KitRootChildren().empty());
}

TEST_F(KitHelperTest, AnOptionalPartTakesOnlyItsOwnAssetsAndRecords) {
    const auto kit = Cached(CatalogueKit("Opt", "kits/opt.bundle"),
                            {{"opt/16_1.prefab", R"({"name": "16_1"})"},
                             {"opt/16_10.prefab", R"({"name": "16_10"})"},
                             {"opt/x16_1_5.prefab", R"({"name": "x16_1_5"})"},
                             {"kitprofile.asset", R"({"Materials": [{"Code": "Red", "Parts": [{"Key": "16_1"}]},
                                                    {"Code": "Blue", "Parts": [{"Key": "16_10"}]}]})"}});
    const auto record = [](const char* id, const char* code) {
        return std::make_shared<Configs::OptionalConfig>(Configs::OptionalConfig{0, id, code, ""});
    };
    // Both records exist before the change. 16_1_2 lies under the option 16_1 and has to go, while
    // 16_10 is a part of its own and has to survive both changes below.
    plan->Optionals = std::make_shared<std::vector<std::shared_ptr<Configs::OptionalConfig>>>(
        std::vector{record("16_1_2", "Opt"), record("16_10", "Opt")});
    Optional option;
    option.Id = "16_1";
    option.Brands = {"Original", "Opt"};
    // ChangeOptional works on the option this pointer names, so it is set before the first call,
    // and the local must live through both. The index passed is a position in Brands: 1 is "Opt",
    // 0 the original part.
    KitHelper::OptionalSet = &option;

    KitHelper::ChangeOptional(1, kit);
    EXPECT_EQ(KitRootChildren(), (Strings{"16_1", "x16_1_5"})) << "16_10 is another part";
    EXPECT_FALSE(Shown("16/16_1"));
    EXPECT_TRUE(Shown("16/16_10"));
    Strings records;
    for (const auto& r : *plan->Optionals) records.push_back(*r->PartialId + ":" + *r->KitCode + ":" + *r->MatCode);
    // The kept record comes first with its empty material, and the new one is added behind it. Red
    // is taken from the kit profile because its key is 16_1; Blue belongs to 16_10.
    EXPECT_EQ(records, (Strings{"16_10:Opt:", "16_1:Opt:Red"}));

    KitHelper::ChangeOptional(0, nullptr);
    EXPECT_TRUE(KitRootChildren().empty());
    EXPECT_TRUE(Shown("16/16_1"));
    ASSERT_EQ(plan->Optionals->size(), 1u);
    EXPECT_EQ(plan->Optionals->front()->PartialId, "16_10");
}

TEST_F(KitHelperTest, AnExhaustSectionIsSwappedAndGivenBack) {
    const auto exhaust = Cached(CatalogueKit("Exhaust_Sport", "kits/exhaust.bundle"),
                                {{"25_4/s1/25_4.prefab", R"({"name": "25_4"})"},
                                 {"25_4/s1/25_40.prefab", R"({"name": "25_40"})"},
                                 {"25_4/s1/x25_4_1.prefab", R"({"name": "x25_4_1"})"}});
    // The part id and the second argument match the folders of the asset paths, "25_4/s1/". The
    // folder alone does not decide: 25_40 lies in it too and is left out.
    KitHelper::ChangeExhaust("25_4", "s1", exhaust);
    EXPECT_EQ(KitRootChildren(), (Strings{"25_4", "x25_4_1"})) << "25_40 is another part";
    EXPECT_FALSE(Shown("25/25_4"));
    // The same call without a bundle gives the factory section back.
    KitHelper::ChangeExhaust("25_4", "s1", nullptr);
    EXPECT_TRUE(KitRootChildren().empty());
    EXPECT_TRUE(Shown("25/25_4"));
}

TEST_F(KitHelperTest, TheGeneratedCarTakesItsKitsAndOptionalParts) {
    ASSERT_TRUE(KitHelper::SwitchKit(0, CachedGenerated(CatalogueKit("KitSport", "kits/kitsport.bundle"), "kitsport")));
    for (const char* path : {"bumper/bumper_front", "wing/wing_rear", "skirt/skirt_left", "skirt/skirt_right"})
        EXPECT_FALSE(Shown(path)) << path;
    // The rules seen with kit A hold for ids made of words: the skirt is a group whose two sides
    // stand under the root last child first, while Partials lists it once as "skirt".
    EXPECT_EQ(KitRootChildren(), (Strings{"bumper_front", "skirt_right", "skirt_left", "wing_rear"}));
    EXPECT_EQ(KitHelper::Partials(), (Strings{"bumper_front", "skirt", "wing_rear"}));
    for (const auto& m : *plan->Kit->Partials) EXPECT_EQ(m->MatCode, "CarbonFiber") << *m->PartialId;
    for (const char* id : {"bumper_front", "skirt_left", "wing_rear"}) {
        const auto* part = KitHelper::KitRoot()->GetTransform()->Find(id)->GetSceneObject();
        EXPECT_EQ(part->Tag(), "body") << id;
        EXPECT_TRUE(part->Get<engine::MeshRenderer>()) << id;
    }

    Optional roofBox;
    roofBox.Id = "rack_roof";
    roofBox.Brands = {"None", "OptRoofBox"};
    KitHelper::OptionalSet = &roofBox;
    KitHelper::ChangeOptional(1,
                              CachedGenerated(CatalogueKit("OptRoofBox", "kits/optroofbox.bundle", 8), "optroofbox"));
    EXPECT_TRUE(KitHelper::KitRoot()->GetTransform()->Find("rack_roof"));
    // Index 0 is "None" for this option, so going back to it must leave no roof box under the kit
    // root.
    KitHelper::ChangeOptional(0, nullptr);
    EXPECT_FALSE(KitHelper::KitRoot()->GetTransform()->Find("rack_roof"));
}

TEST_F(KitHelperTest, RefittingKitsFromTheCacheRestoresCarAndPlanExactly) {
    const Models::CarKit kitA = CatalogueKit("KitA", "kits/a.bundle"), kitB = CatalogueKit("KitB", "kits/b.bundle");
    Cached(kitA, kKitA);
    Cached(kitB, kKitB);
    // What a kit change leaves: the kit root, which factory parts show, the plan's kit record and the lights.
    const auto state = [] {
        std::string text = engine::json::ToJson(CarHelper::Config()->Kit) + " |";
        for (const auto& name : KitRootChildren()) text += " " + name;
        text += " |";
        for (const char* path : {"13/13_1", "13/13_10", "13/13_1_2", "13/x13_1_60", "20/20_1"})
            text += Shown(path) ? " +" : " -";
        for (const LightSetting& light : LightingHelper::Lights) text += " " + light.Id;
        return text;
    };
    const std::string factory = state();
    // Cached has already stored both bundles, so this form of LoadBundle can hand one back
    // directly, without a coroutine.
    ASSERT_TRUE(KitHelper::SwitchKit(0, KitHelper::LoadBundle(kitA)));
    const std::string withA = state();
    ASSERT_TRUE(KitHelper::SwitchKit(1, KitHelper::LoadBundle(kitB)));
    const std::string withB = state();
    // Undo twice and redo twice, as the kit screen's steps run them.
    const struct {
        int index;
        const std::string& expected;
    } steps[] = {{0, withA}, {-1, factory}, {0, withA}, {1, withB}};
    // Starts with kit B fitted: back to A, back to the factory car, then forward to A and B again.
    // Each stop must give exactly the text recorded the first time, so anything left over from an
    // earlier kit shows up here.
    for (const auto& step : steps) {
        // For index -1 this picks kit A, but the value is not used, because no bundle is loaded
        // then.
        const Models::CarKit& kit = step.index == 1 ? kitB : kitA;
        ASSERT_TRUE(KitHelper::SwitchKit(step.index, step.index < 0 ? nullptr : KitHelper::LoadBundle(kit)));
        EXPECT_EQ(state(), step.expected) << step.index;
    }
    // Without these two checks the loop would also pass if changing kits had no effect on the
    // state at all.
    EXPECT_NE(withA, factory);
    EXPECT_NE(withB, withA);
}
