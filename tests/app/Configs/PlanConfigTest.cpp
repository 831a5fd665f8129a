/*
 * Checks how plans survive the trip between JSON text and the config structs. Text goes through
 * json::FromJson, members of the result are inspected, and several tests write it back with
 * json::ToJson to compare exact characters. Together they pin null against empty and missing, the
 * order and number format of the output, and what remains when a value cannot be read. One test
 * instead pins what copying and moving a decal carries over. The last one listens to the engine's
 * log, which outlives it, so its handler has to be removed again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Configs/DecalConfig.h"
#include "Configs/PlanConfig.h"
#include "Configs/PlanSnapshot.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Render/Texture.h"

namespace json = engine::json;

namespace {

// A plan with every member, each record and list present at least once and absent at least once.
const std::string kFullPlan =
    R"({"Timestamp":"20261227163000","Version":"2.4.1",)"
    R"("Kit":{"Id":12,"Code":"WideBody","Partials":[{"Id":0,"PartialId":"FrontBumper","MatCode":"carbon"}]},)"
    R"("Optionals":[{"Id":0,"PartialId":"Spoiler","KitCode":"WideBody","MatCode":""},)"
    R"({"Id":0,"PartialId":"Mirror","KitCode":"Original","MatCode":null}],)"
    R"("InteriorKit":{"Id":3,"Code":"Sport","Partials":null},)"
    R"("InteriorOptionals":[],)"
    R"("LightOptionals":[{"Color":4,"Id":0,"PartialId":"HeadLight","KitCode":"Light_LED","MatCode":"chrome"}],)"
    R"("ExhaustConfig":{"Id":31,"Engine":"V8","Header":"H2","Front":"F1","Middle":null,"Tail":"T3"},)"
    R"("BodyColor":{"PartialId":null,"Color":"C0102AFF","SubColor":null,"MatCode":"metallic",)"
    R"("BrandId":-1,"ColorId":-1,"Original":true},)"
    R"("PartialsColor":[{"PartialId":"Hood","Color":"000000FF","SubColor":"FFFFFF80","MatCode":"matte",)"
    R"("BrandId":7,"ColorId":301,"Original":false}],)"
    R"("GlassColor":[{"PartialId":"FrontWindow","Color":"20202099","SubColor":null,"MatCode":"liangguang",)"
    R"("BrandId":2,"ColorId":15,"Original":false}],)"
    R"("InteriorColor":null,)"
    R"("Decals":[{"Id":88,"Guid":"a1b2c3d4",)"
    R"("Color":{"Hue":210.0,"Saturation":0.75,"Brightness":0.5,"Transparent":1.0},)"
    R"("SubColor":{"Hue":0.0,"Saturation":0.0,"Brightness":1.0,"Transparent":0.25},)"
    R"("Position":{"x":0.85,"y":0.6,"z":-1.25},"Forward":{"x":-1.0,"y":0.0,"z":0.0},"Angle":17.0,)"
    R"("Size":{"x":0.4,"y":0.3,"z":0.5},"Symmetry":true,"Mirror":false,"IsShape":true,"Material":"decal_gloss",)"
    R"("AffectObjects":["Door_L","Fender_L"]},)"
    R"({"Id":89,"Guid":"e5f6a7b8",)"
    R"("Color":{"Hue":0.0,"Saturation":0.0,"Brightness":0.0,"Transparent":1.0},)"
    R"("SubColor":{"Hue":0.0,"Saturation":0.0,"Brightness":0.0,"Transparent":0.0},)"
    R"("Position":{"x":0.0,"y":1.1,"z":2.0},"Forward":{"x":0.0,"y":0.0,"z":1.0},"Angle":-90.5,)"
    R"("Size":{"x":1.0,"y":1.0,"z":1.0},"Symmetry":false,"Mirror":true,"IsShape":false,"Material":null,)"
    R"("AffectObjects":null}],)"
    R"("SprayPaints":[{"Id":"Hood","Path":"/Upload/PaintTexture/0f8e2c/Hood","Local":true}],)"
    R"("ShockId":5,)"
    R"("FrontWheel":{"RimId":1021,"RimColorId":3,"RimSize":19,)"
    R"("RimColors":[{"PartialId":"Spokes","Color":"333333FF","SubColor":null,"MatCode":"rim_gloss",)"
    R"("BrandId":-1,"ColorId":-1,"Original":false}],)"
    R"("ETValue":35.0,"SpokeValue":-2.5,"Spacing":10,"DipAngle":-1.5,"DipAngleDValue":-8.0,"TurnAngle":35,)"
    R"("JValue":8.5,)"
    R"("Tire":{"Id":55,"KValue":245.0,"BValue":35.0,"TreadThickness":0.0,)"
    R"("TireWords":[{"Id":9,"Color":{"Hue":0.0,"Saturation":0.0,"Brightness":1.0,"Transparent":1.0},)"
    R"("SubColor":{"Hue":60.0,"Saturation":1.0,"Brightness":1.0,"Transparent":1.0},"Angle":90.0,)"
    R"("Material":"word_white"}]},)"
    R"("ShockHeight":-3.0,"Nuts":[{"Index":0,"Id":71,"ColorId":2},{"Index":3,"Id":71,"ColorId":0}],)"
    R"("ProtectEdgeId":40,"ProtectEdgeColorId":1,)"
    R"("Caliper":{"Id":61,"Color":{"PartialId":"Caliper","Color":"FFCC00FF","SubColor":null,"MatCode":"paint",)"
    R"("BrandId":-1,"ColorId":-1,"Original":false}},)"
    R"("BrakeDisc":{"Id":62,"Size":380.0,"Thickness":34.0,)"
    R"("ClosureColor":{"PartialId":"Closure","Color":"FF0000FF","SubColor":null,"MatCode":"paint",)"
    R"("BrandId":-1,"ColorId":-1,"Original":false}}},)"
    R"("RearWheel":{"RimId":0,"RimColorId":0,"RimSize":20,"RimColors":null,"ETValue":40.0,"SpokeValue":0.0,)"
    R"("Spacing":0,"DipAngle":0.0,"DipAngleDValue":0.0,"TurnAngle":0,"JValue":9.5,)"
    R"("Tire":{"Id":0,"KValue":275.0,"BValue":30.0,"TreadThickness":12.5,"TireWords":null},)"
    R"("ShockHeight":-3.0,"Nuts":[],"ProtectEdgeId":0,"ProtectEdgeColorId":0,)"
    R"("Caliper":{"Id":0,"Color":null},"BrakeDisc":{"Id":0,"Size":355.0,"Thickness":32.0,"ClosureColor":null}}})";

// Reads kFullPlan, samples members, sets run-time ones, then compares the written text with the
// input. The samples matter because a round trip alone would still pass if two members were
// swapped on reading and swapped back on writing.
TEST(PlanConfigTest, FullPlanRoundTripsByteForByte) {
    const auto read = json::FromJson<Configs::PlanConfig>(kFullPlan);
    ASSERT_TRUE(read) << read.Error().message;
    const Configs::PlanConfig& plan = *read;

    // Members land where their keys say.
    EXPECT_EQ("20261227163000", plan.Timestamp);
    EXPECT_EQ(4, plan.LightOptionals->at(0)->Color);
    EXPECT_EQ("Light_LED", plan.LightOptionals->at(0)->KitCode);
    // Null reads as nullopt, while the first optional's "" stays a value of its own. The final
    // comparison needs the two kept apart.
    EXPECT_EQ(std::nullopt, plan.Optionals->at(1)->MatCode);
    // InteriorColor is null in the text and gives a null pointer; InteriorOptionals is [] and
    // gives a list that exists but is empty.
    EXPECT_EQ(nullptr, plan.InteriorColor);
    EXPECT_TRUE(plan.InteriorOptionals->empty());
    EXPECT_EQ(-1, plan.BodyColor->BrandId);
    EXPECT_EQ(HSBColor(210, 0.75f, 0.5f, 1), plan.Decals->at(0)->Color);
    EXPECT_EQ(IVector3(-1, 0, 0), plan.Decals->at(0)->Forward);
    EXPECT_EQ(nullptr, plan.Decals->at(1)->AffectObjects);
    EXPECT_EQ(35.0f, plan.FrontWheel->ETValue);
    EXPECT_EQ(-2.5f, plan.FrontWheel->SpokeValue);
    EXPECT_EQ(-8.0f, plan.FrontWheel->DipAngleDValue);
    EXPECT_EQ(35, plan.FrontWheel->TurnAngle);
    EXPECT_EQ(245.0f, plan.FrontWheel->Tire->KValue);
    EXPECT_EQ(12.5f, plan.RearWheel->Tire->TreadThickness);
    EXPECT_EQ(3, plan.FrontWheel->Nuts->at(1)->Index);
    EXPECT_EQ("FFCC00FF", plan.FrontWheel->Caliper->Color->Color);
    EXPECT_EQ(34.0f, plan.FrontWheel->BrakeDisc->Thickness);

    // Run-time members are never written.
    plan.FrontWheel->DefaultETValue = 42;
    plan.FrontWheel->ET_DValue = -7;
    plan.FrontWheel->Tire->Diameter = 701.8f;
    plan.FrontWheel->Caliper->D_Value = 15;
    plan.FrontWheel->Caliper->AdaptedMinRimSize = 18;
    plan.Decals->at(0)->RenderQueue = 2;
    plan.Decals->at(0)->UnLoad = true;
    plan.Decals->at(0)->Texture = std::make_shared<engine::Texture2D>(4, 4);
    plan.FrontWheel->Tire->TireWords->at(0)->RenderQueue = 1;

    // Key order and number format count too: Angle 17.0 must not come back as 17, nor the integer
    // Spacing 10 as 10.0. A new serialized member must be added to kFullPlan at its written
    // position.
    EXPECT_EQ(kFullPlan, json::ToJson(plan));
}

TEST(PlanConfigTest, UnknownKeysAreIgnoredAndMissingMembersKeepDefaults) {
    // Unknown keys sit at several depths: Legacy in the plan, Brightness in a light, Offset in the
    // wheel, Width in the tire. Color follows PartialId and KValue is the integer 225, so the
    // output also shows that order and number form come from the struct, not from the text.
    const std::string stored = R"({"Version":"1.9.0","Legacy":{"Paint":[1,2]},"ShockId":2,)"
                               R"("LightOptionals":[{"PartialId":"TailLight","Brightness":0.5,"Color":1}],)"
                               R"("FrontWheel":{"RimId":7,"Offset":12,"Tire":{"Width":225.0,"KValue":225}}})";
    // Missing integers come out as 0, floats as 0.0, and strings, lists and nested records as
    // null. FrontWheel keeps RimId 7 with defaults around it, whereas the absent RearWheel stays
    // null instead of becoming a record of defaults.
    const std::string rewritten =
        R"({"Timestamp":null,"Version":"1.9.0","Kit":null,"Optionals":null,"InteriorKit":null,)"
        R"("InteriorOptionals":null,)"
        R"("LightOptionals":[{"Color":1,"Id":0,"PartialId":"TailLight","KitCode":null,"MatCode":null}],)"
        R"("ExhaustConfig":null,"BodyColor":null,"PartialsColor":null,"GlassColor":null,"InteriorColor":null,)"
        R"("Decals":null,"SprayPaints":null,"ShockId":2,)"
        R"("FrontWheel":{"RimId":7,"RimColorId":0,"RimSize":0,"RimColors":null,"ETValue":0.0,"SpokeValue":0.0,)"
        R"("Spacing":0,"DipAngle":0.0,"DipAngleDValue":0.0,"TurnAngle":0,"JValue":0.0,)"
        R"("Tire":{"Id":0,"KValue":225.0,"BValue":0.0,"TreadThickness":0.0,"TireWords":null},)"
        R"("ShockHeight":0.0,"Nuts":null,"ProtectEdgeId":0,"ProtectEdgeColorId":0,"Caliper":null,)"
        R"("BrakeDisc":null},"RearWheel":null})";

    const auto plan = json::FromJson<Configs::PlanConfig>(stored);
    ASSERT_TRUE(plan) << plan.Error().message;
    EXPECT_EQ(rewritten, json::ToJson(*plan));
}

// A default-constructed plan still writes its full set of keys. ShockId is the exception to null:
// it comes out as 0.
TEST(PlanConfigTest, NewPlanWritesEveryMemberAsNone) {
    EXPECT_EQ(R"({"Timestamp":null,"Version":null,"Kit":null,"Optionals":null,"InteriorKit":null,)"
              R"("InteriorOptionals":null,"LightOptionals":null,"ExhaustConfig":null,"BodyColor":null,)"
              R"("PartialsColor":null,"GlassColor":null,"InteriorColor":null,"Decals":null,"SprayPaints":null,)"
              R"("ShockId":0,"FrontWheel":null,"RearWheel":null})",
              json::ToJson(Configs::PlanConfig{}));
}

TEST(PlanConfigTest, SnapshotCarriesEntryAndPlan) {
    // Info leaves members out while Config spells out its whole set, so only Info should change
    // when written again. The outer Timestamp belongs to the snapshot; the plan has its own, null
    // here.
    const std::string snapshot =
        R"({"Timestamp":"20261227170500",)"
        R"("Info":{"Id":-1,"Guid":"0f8e2c","CarId":301},)"
        R"("Config":{"Timestamp":null,"Version":"2.4.1","Kit":null,"Optionals":null,"InteriorKit":null,)"
        R"("InteriorOptionals":null,"LightOptionals":null,"ExhaustConfig":null,"BodyColor":null,)"
        R"("PartialsColor":null,"GlassColor":null,"InteriorColor":null,"Decals":null,"SprayPaints":null,)"
        R"("ShockId":0,"FrontWheel":null,"RearWheel":null}})";
    const auto reread = json::FromJson<Configs::PlanSnapshot>(snapshot);
    ASSERT_TRUE(reread);
    const Configs::PlanSnapshot& read = *reread;
    EXPECT_EQ(301, read.Info->CarId);
    EXPECT_EQ("2.4.1", read.Config->Version);
    // Info's missing strings and lists are written as "" and [], unlike those of the plan records,
    // which are written as null.
    EXPECT_EQ(R"({"Timestamp":"20261227170500",)"
              R"("Info":{"Id":-1,"Guid":"0f8e2c","Type":0,"Name":"","CarId":301,"Thumb":"","StyleSeriesId":0,)"
              R"("StyleCategoryId":0,"StyleTagIds":[],"AccessLevel":0,"ModifyTime":""},)"
              R"("Config":{"Timestamp":null,"Version":"2.4.1","Kit":null,"Optionals":null,"InteriorKit":null,)"
              R"("InteriorOptionals":null,"LightOptionals":null,"ExhaustConfig":null,"BodyColor":null,)"
              R"("PartialsColor":null,"GlassColor":null,"InteriorColor":null,"Decals":null,"SprayPaints":null,)"
              R"("ShockId":0,"FrontWheel":null,"RearWheel":null}})",
              json::ToJson(read));
}

TEST(PlanConfigTest, DecalCopyStartsLoadedAndSharesAffectedParts) {
    Configs::DecalConfig source;
    source.Id = 88;
    source.Guid = "a1b2c3d4";
    source.Color = HSBColor(210, 0.75f, 0.5f, 1);
    source.Size = IVector3(0.4f, 0.3f, 0.5f);
    source.AffectObjects =
        std::make_shared<std::vector<std::optional<std::string>>>(std::vector<std::optional<std::string>>{"Door_L"});
    // These three members are not part of the JSON, so equal ToJson output says nothing about them
    // and they need checks of their own.
    source.RenderQueue = 3;
    source.UnLoad = true;
    source.Texture = std::make_shared<engine::Texture2D>(2, 2);

    // Copying resets UnLoad, true in source, to false but keeps RenderQueue 3 and the same texture
    // object. A defaulted copy constructor would carry UnLoad across and fail the next check.
    Configs::DecalConfig copy(source);
    EXPECT_FALSE(copy.UnLoad);
    EXPECT_EQ(json::ToJson(source), json::ToJson(copy));
    EXPECT_EQ(3, copy.RenderQueue);
    EXPECT_EQ(source.Texture, copy.Texture);

    // Moving keeps UnLoad as it is, unlike copying. From here on source is moved-from, so the
    // remaining checks use copy and moved.
    const Configs::DecalConfig moved(std::move(source));
    EXPECT_TRUE(moved.UnLoad);

    // Copying duplicates the shared pointer, not the vector behind it. Appending through copy
    // therefore shows in moved as well, where one entry becomes two.
    copy.AffectObjects->push_back("Fender_L");
    EXPECT_EQ((std::vector<std::optional<std::string>>{"Door_L", "Fender_L"}), *moved.AffectObjects);
}

TEST(PlanConfigTest, NullAffectedPartStaysNull) {
    // A name, null and an empty string are three different entries. Dropping the null would also
    // shift the entries after it.
    const std::string decal = R"({"AffectObjects":["Door_L",null,""]})";
    const auto read = json::FromJson<Configs::DecalConfig>(decal);
    ASSERT_TRUE(read);
    EXPECT_EQ((std::vector<std::optional<std::string>>{"Door_L", std::nullopt, ""}), *read->AffectObjects);
    EXPECT_NE(std::string::npos, json::ToJson(*read).find(R"("AffectObjects":["Door_L",null,""])"));
}

// One member that cannot be read costs only that member, with a warning naming its path.
TEST(PlanConfigTest, UnreadableMemberIsSkippedAndTheRestRead) {
    // Pairs an unreadable member with the path its warning must name. Besides wrong types there
    // are unfit numbers: 2.5 is no integer, and 1e39 exceeds the largest float, about 3.4e38.
    // Paths join nested names with dots and count list entries from zero.
    const struct {
        const char* member;
        const char* path;
    } cases[] = {
        {R"("Kit":"x")", "Kit"},
        {R"("ShockId":2.5)", "ShockId"},
        {R"("FrontWheel":{"RimId":7,"ETValue":1e39,"JValue":8.5})", "FrontWheel.ETValue"},
        {R"("Decals":[{"Id":88,"Angle":"steep","Guid":"a1"}])", "Decals[0].Angle"},
    };
    for (const auto& c : cases) {
        // The bad member sits between two good ones, so reading is checked both before and after
        // it. The first case gives {"Version":"2.4.1","Kit":"x","RearWheel":{"RimId":9}}.
        const std::string text = std::string(R"({"Version":"2.4.1",)") + c.member + R"(,"RearWheel":{"RimId":9}})";
        std::vector<std::string> warnings;
        // The handler holds warnings by reference, and that vector lives for one pass of the loop,
        // so the subscription must end within the same pass.
        const auto token =
            engine::Debug::OnLogMessage().Subscribe([&warnings](const std::string& message, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(message);
            });
        const auto read = json::FromJson<Configs::PlanConfig>(text);
        // Must come before the assertions: a failing ASSERT returns at once, and a handler still
        // subscribed would then write into a destroyed vector.
        engine::Debug::OnLogMessage().Unsubscribe(token);

        ASSERT_TRUE(read) << c.member << ": " << read.Error().message;
        const Configs::PlanConfig& plan = *read;
        EXPECT_EQ("2.4.1", plan.Version) << c.member;
        ASSERT_TRUE(plan.RearWheel) << c.member;
        EXPECT_EQ(9, plan.RearWheel->RimId) << c.member;
        // Exactly one warning is allowed, so the records enclosing the bad member must not report
        // it again. It also guards the warnings[0] access below.
        ASSERT_EQ(1u, warnings.size()) << c.member;
        EXPECT_EQ(std::string("json: skipped the unreadable member ") + c.path, warnings[0]);
    }
    // Three bad members in one text show that one skip does not prevent the next.
    const auto read = json::FromJson<Configs::PlanConfig>(
        R"({"Kit":"x","FrontWheel":{"RimId":7,"ETValue":1e39,"JValue":8.5},"ShockId":2.5})");
    ASSERT_TRUE(read);
    const Configs::PlanConfig& plan = *read;
    EXPECT_EQ(nullptr, plan.Kit);
    EXPECT_EQ(0, plan.ShockId);
    // The overflowing value leaves the default 0, not infinity or a clamped maximum, and JValue
    // after it is still read.
    EXPECT_EQ(0.0f, plan.FrontWheel->ETValue);
    EXPECT_EQ(8.5f, plan.FrontWheel->JValue);
    EXPECT_EQ(nullptr, plan.Decals);
}

}  // namespace
