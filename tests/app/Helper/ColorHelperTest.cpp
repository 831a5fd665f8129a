/*
 * Checks how ColorHelper paints the body, glass and interior of a car, and how much of that
 * reaches the stored plan. LoadCar comes first in the tests, since the parts, their materials and
 * CarHelper::Config are read from the loaded car. A test then takes or builds colour records,
 * passes them to ColorHelper and compares the materials and the plan. Which shared material a part
 * received is told from its "_Metallic" value, which Marker gives for a material path.
 * ColorHelper::PartialId is static state that decides whether a paint also counts as the body
 * colour.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Helper/ColorHelper.h"
#include "support/PaintFixture.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Render/Renderer.h"
#include "engine/Transform.h"

using namespace engine;
using paint_test::Marker;

namespace {

class ColorHelperTest : public paint_test::PaintFixture {};

// For gaoguangjinshu each channel gains 50 and stops at 255, so 230, 10, 100 become 255, 60, 150.
// For tangguo each loses 70 and stops at 0, giving 160, 0, 30. Both keep the alpha. The code
// bianselong is matched anywhere in the text and takes the sub colour, whereas gaoguangjinshu with
// a suffix does not count.
TEST_F(ColorHelperTest, TheSecondaryColourFollowsTheMaterialCode) {
    LoadCar();
    struct Case {
        const char* matCode;
        std::optional<Rgba8> rim;  // none: "_Rimcolor" keeps its value
    };
    const Rgba8 colour{230, 10, 100, 128}, sub{1, 2, 3, 4}, before{9, 9, 9, 9};
    const Case cases[] = {
        {"gaoguangjinshu", Rgba8{255, 60, 150, 128}},
        {"tangguo", Rgba8{160, 0, 30, 128}},
        {"bianselong", sub},
        {"x_bianselong_blue", sub},
        {"gaoguangjinshu2", std::nullopt},
        {"yaguang", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matCode);
        // A copy, so that one case does not recolour the hood of the car for the next.
        Material material(*MaterialOf("hood_front"));
        // A known start value shows whether the secondary colour was left alone, as expected for
        // codes without a rule.
        material.SetColor("_Rimcolor", before.ToColor());
        ColorHelper::ChangeColor(material, colour, sub, c.matCode);
        EXPECT_EQ(Rgba8::FromColor(material.GetColor()), colour);
        EXPECT_EQ(Rgba8::FromColor(material.GetColor("_Rimcolor")), c.rim.value_or(before));
    }
}

// The factory paint of a group comes first and the plan's records override single parts, so
// hood_front ends up green. The secondary colours follow from the codes: 178, 24, 30 plus 50 gives
// 228, 74, 80, and 0, 255, 0 minus 70 gives 0, 185, 0.
TEST_F(ColorHelperTest, LoadingPaintsEachGroupInItsFactoryPaintAndThePlanPartsOnTop) {
    auto plan = std::make_shared<Configs::PlanConfig>();
    plan->PartialsColor = std::make_shared<ColorHelper::Records>();
    plan->PartialsColor->push_back(Record("hood_front", {0, 255, 0, 255}, "tangguo"));
    plan->PartialsColor->push_back(Record("mirror_left", {250, 250, 250, 255}, "gaoguangjinshu"));
    plan->PartialsColor->push_back(Record("gone_1", {1, 1, 1, 255}, "tangguo"));
    LoadCar(plan);

    struct Painted {
        const char* id;
        const char* material;
        Rgba8 colour, rim;
    };
    const Painted painted[] = {
        {"body_shell", "Paints/gaoguangjinshu", {178, 24, 30, 255}, {228, 74, 80, 255}},
        {"door_rr", "Paints/gaoguangjinshu", {178, 24, 30, 255}, {228, 74, 80, 255}},
        {"roof_top", "Paints/tangguo", {20, 90, 200, 255}, {0, 20, 130, 255}},
        {"hood_front", "Paints/tangguo", {0, 255, 0, 255}, {0, 185, 0, 255}},  // the plan over the group
        {"mirror_left", "Paints/gaoguangjinshu", {250, 250, 250, 255}, {255, 255, 255, 255}},
    };
    for (const Painted& p : painted) {
        SCOPED_TRACE(p.id);
        EXPECT_FLOAT_EQ(MaterialOf(p.id)->GetFloat("_Metallic"), Marker(p.material));
        EXPECT_EQ(Colour(p.id), p.colour);
        EXPECT_EQ(Colour(p.id, "_Rimcolor"), p.rim);
    }
    EXPECT_EQ(Colour("mirror_right"), Rgba8::FromColor({0.75f, 0.08f, 0.06f, 1}))
        << "a part of no group and no record keeps its factory paint";
    // Loading edits the plan object that was handed in, so the shortened list is visible through
    // this pointer: three records went in and two remain.
    ASSERT_EQ(plan->PartialsColor->size(), 2u) << "the record of a part not on the car leaves the plan";
    EXPECT_EQ(Part("body_shell")->Tag(), "body");
    EXPECT_EQ(Part("mirror_left")->Tag(), "nonbody");
    // The hood keeps the body tag although the plan gave it a paint of its own.
    EXPECT_EQ(Part("hood_front")->Tag(), "body");
}

TEST_F(ColorHelperTest, WholeBodyPaintSummarisesTheBodyColourAndOnePartPaintsItselfAndItsTwin) {
    LoadCar();
    // A mirrored half: a later sibling of the same name.
    SceneObject* left = Part("mirror_left");
    SceneObject* twin = SceneObject::Create("mirror_left", left->GetTransform()->Parent());
    // The twin gets its own copy of the material, so a change seen on it cannot come from an
    // object shared with the original.
    twin->Add<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(*MaterialOf("mirror_left")));
    const auto& plan = CarHelper::Config();
    // Copied by value, because the calls below change the plan's body colour and it is compared
    // with its earlier state.
    const auto bodyBefore = *plan->BodyColor;

    struct Case {
        const char* target;
        bool bodyColourChanges;
    };
    // The order matters: after the mirror the body colour must still be the old one, and the body
    // pass then changes it. It also fixes the order of the stored records checked at the end.
    for (const Case c : {Case{"mirror_left", false}, Case{"body", true}}) {
        SCOPED_TRACE(c.target);
        ColorHelper::PartialId = c.target;
        auto records = CarHelper::GetColorConfigs(c.target, false);
        for (auto& record : records) {
            // The code contains bianselong, so the sub colour 405060 must show up as the secondary
            // colour of each painted part.
            record->MatCode = "bianselong_blue";
            record->Color = "102030FF";
            record->SubColor = "405060FF";
        }
        ColorHelper::ChangePaint(records);
        for (const auto& record : records) {
            EXPECT_FLOAT_EQ(MaterialOf(*record->PartialId)->GetFloat("_Metallic"), Marker("Paints/bianselong_blue"));
            EXPECT_EQ(Colour(*record->PartialId, "_Rimcolor"), (Rgba8{0x40, 0x50, 0x60, 255}));
        }
        EXPECT_EQ(plan->BodyColor->Color, c.bodyColourChanges ? "102030FF" : bodyBefore.Color);
        EXPECT_EQ(plan->BodyColor->MatCode, c.bodyColourChanges ? "bianselong_blue" : bodyBefore.MatCode);
    }
    EXPECT_EQ(Rgba8::FromColor(twin->Get<Renderer>()->SharedMaterial()->GetColor()), (Rgba8{0x10, 0x20, 0x30, 255}))
        << "the twin half";
    EXPECT_FLOAT_EQ(twin->Get<Renderer>()->SharedMaterial()->GetFloat("_Metallic"), Marker("Paints/bianselong_blue"));
    // The mirror was stored first, then the six parts of the body target. roof_top is not among
    // them, and the twin adds no record of its own.
    std::vector<std::string> stored;
    for (const auto& record : *plan->PartialsColor) stored.push_back(*record->PartialId);
    EXPECT_EQ(stored, (std::vector<std::string>{"mirror_left", "body_shell", "hood_front", "door_fl", "door_fr",
                                                "door_rl", "door_rr"}));
}

TEST_F(ColorHelperTest, PreviewsChangeTheCarButNotThePlan) {
    LoadCar();
    // With body as the target a storing call would also move BodyColor, so its unchanged value
    // below shows that the previews store nothing.
    ColorHelper::PartialId = "body";
    const auto& plan = CarHelper::Config();
    const auto bodyBefore = *plan->BodyColor;
    auto records = CarHelper::GetColorConfigs("hood_front", false);
    records[0]->MatCode = "yaguang";
    records[0]->Color = "00FF00FF";
    ColorHelper::ChangePaintMaterialOnly(records);
    EXPECT_FLOAT_EQ(MaterialOf("hood_front")->GetFloat("_Metallic"), Marker("Paints/yaguang"));
    EXPECT_EQ(Colour("hood_front"), (Rgba8{0, 255, 0, 255})) << "the colour pass follows a material";
    records[0]->Color = "0000FFFF";
    ColorHelper::ChangePaintColorOnly(records);
    EXPECT_EQ(Colour("hood_front"), (Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(plan->PartialsColor->empty());
    EXPECT_EQ(plan->BodyColor->Color, bodyBefore.Color);

    // The counterparts without Only write to the plan, each its own half of the body colour: this
    // one the material code, ChangePaintColor the colour.
    ColorHelper::ChangePaintMaterial(records);
    EXPECT_EQ(plan->BodyColor->MatCode, "yaguang") << "the material of the first record";
    EXPECT_EQ(plan->BodyColor->Color, bodyBefore.Color);
    ColorHelper::ChangePaintColor(records);
    EXPECT_EQ(plan->BodyColor->Color, "0000FFFF");
    // Two storing calls for the same part leave one record, not two.
    ASSERT_EQ(plan->PartialsColor->size(), 1u);
    // If the caller's record itself were stored, later edits to it would change the plan as well.
    EXPECT_NE(plan->PartialsColor->front(), records[0]) << "a clone is stored";
    ColorHelper::PartialId = "body";
    ColorHelper::ChangePaint({});
    EXPECT_EQ(plan->BodyColor->Color, "0000FFFF") << "an empty list leaves the body colour";
}

// An original record gets its material but does not trigger the colour pass; an ordinary record
// after it does, and that pass colours the earlier part too. So hood_front has its colour once
// roof_top was handled, while body_shell alone keeps its old one.
TEST_F(ColorHelperTest, AnOriginalRecordInAListIsColouredByTheNextRecordsPass) {
    LoadCar();
    auto original = Record("hood_front", {10, 20, 30, 255}, "gaoguang");
    original->Original = true;
    auto plain = Record("roof_top", {40, 50, 60, 255}, "yaguang");
    // Read before the change to show that the hood did not already wear gaoguang, which would make
    // the marker check meaningless.
    const float hoodBefore = MaterialOf("hood_front")->GetFloat("_Metallic");
    ColorHelper::ChangePaintMaterialOnly({original, plain});
    EXPECT_EQ(Colour("hood_front"), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(Colour("roof_top"), (Rgba8{40, 50, 60, 255}));
    EXPECT_FLOAT_EQ(MaterialOf("hood_front")->GetFloat("_Metallic"), Marker("Paints/gaoguang"))
        << "without an OriginalPaints material in the car bundle the shared paint is used";
    EXPECT_NE(hoodBefore, Marker("Paints/gaoguang"));

    auto lone = Record("body_shell", {70, 80, 90, 255}, "gaoguang");
    lone->Original = true;
    const Rgba8 shellBefore = Colour("body_shell");
    ColorHelper::ChangePaintMaterialOnly({lone});
    EXPECT_EQ(Colour("body_shell"), shellBefore) << "a list of original records only applies no colour";
}

TEST_F(ColorHelperTest, WindowsTakeGlassAndLampShellsTheirOwnMaterialsMatchedByTheWholePartId) {
    LoadCar();
    const auto& plan = CarHelper::Config();
    const Rgba8 windowBefore = Colour("13_10");
    struct Case {
        const char* id;
        const char* matCode;
        const char* material;
        // Alpha of the shared material, turned into a byte below by adding 0.5 and cutting off:
        // 0.8 gives 204 and 0.5 gives 128.
        float alpha;
    };
    const Case cases[] = {
        {"13_1", "mosha", "Glass/mosha", 0.8f},
        {"lamp_head", "liangguang", "LampShell/liangguang", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto record = CarHelper::GetGlassColorConfig(c.id);
        // Taken before the change, since a change of material alone keeps red, green and blue and
        // takes just the alpha from the new material.
        const Rgba8 own = Colour(c.id);
        record->MatCode = c.matCode;
        ColorHelper::ChangeGlassMaterialOnly(record);
        EXPECT_FLOAT_EQ(MaterialOf(c.id)->GetFloat("_Metallic"), Marker(c.material));
        EXPECT_EQ(Colour(c.id), (Rgba8{own.r, own.g, own.b, static_cast<uint8_t>(c.alpha * 255 + 0.5f)}))
            << "own tint, the material's alpha";
        // The last two digits are the alpha, so an explicit colour also replaces the alpha that
        // came with the material.
        record->Color = "11223344";
        ColorHelper::ChangeGlass(record);
        EXPECT_EQ(Colour(c.id), (Rgba8{0x11, 0x22, 0x33, 0x44}));
    }
    EXPECT_EQ(Colour("13_10"), windowBefore) << "13_1 is not 13_10";
    ASSERT_EQ(plan->GlassColor->size(), 2u);
    EXPECT_EQ(plan->GlassColor->at(0)->PartialId, "13_1");

    // 13_1 is a prefix of 13_10. A search by prefix would hand out the mosha record here and the
    // colour set next would overwrite it.
    auto sunroof = CarHelper::GetGlassColorConfig("13_10");
    EXPECT_EQ(sunroof->MatCode, ColorHelper::DefaultGlassMaterial) << "no record of 13_1 is taken for 13_10";
    sunroof->Color = "AABBCCDD";
    ColorHelper::ChangeGlassColor(sunroof);
    ASSERT_EQ(plan->GlassColor->size(), 3u);
    EXPECT_EQ(plan->GlassColor->at(0)->Color, "11223344") << "the record of 13_1 keeps its values";
    EXPECT_EQ(Part("13_1")->Name(), "13_1");
}

TEST_F(ColorHelperTest, AMaterialSwapKeepsThePartsTexturesAndColourAndAMissingMaterialIsReported) {
    LoadCar();
    SceneObject* hood = Part("hood_front");
    auto occlusion = std::make_shared<Texture2D>(2, 2);
    auto main = std::make_shared<Texture2D>(2, 2);
    MaterialOf("hood_front")->SetTexture("_OcclusionMap", occlusion);
    MaterialOf("hood_front")->SetMainTexture(main);
    const Rgba8 colour = Colour("hood_front");
    // The last argument decides what survives the swap: with true the part keeps its own colour
    // and textures, with false it shows the colour of the new material.
    ColorHelper::ChangeMaterial(hood, ColorHelper::GetMaterialByCode("yaguang", MaterialType::Paints), true);
    EXPECT_EQ(MaterialOf("hood_front")->MainTexture(), main);
    EXPECT_EQ(MaterialOf("hood_front")->GetTexture("_OcclusionMap"), occlusion);
    EXPECT_FLOAT_EQ(MaterialOf("hood_front")->GetFloat("_Occlusion"), 1);
    EXPECT_EQ(Colour("hood_front"), colour);
    // A part holding the shared material itself would pass its colour on to other parts that use
    // the same paint.
    EXPECT_NE(MaterialOf("hood_front"), ColorHelper::GetMaterialByCode("yaguang", MaterialType::Paints)) << "a copy";

    ColorHelper::ChangeMaterial(Part("roof_top"), ColorHelper::GetMaterialByCode("yaguang", MaterialType::Paints),
                                false);
    EXPECT_FLOAT_EQ(MaterialOf("roof_top")->GetFloat("_Occlusion"), 0);
    EXPECT_EQ(Colour("roof_top"), (Rgba8{255, 255, 255, 255})) << "the material's own colour";

    std::vector<std::string> errors;
    // Subscribed only after the successful swaps, so the count below covers just the failed one.
    Debug::OnLogMessage().Subscribe([&](const std::string& m, LogType type) {
        if (type == LogType::Error) errors.push_back(m);
    });
    const auto before = MaterialOf("hood_front");
    ColorHelper::ChangeMaterial(hood, ColorHelper::GetMaterialByCode("nosuch", MaterialType::Rims), true);
    // Compares pointers: an unknown code has to leave the very same material object in place, not
    // a copy of it.
    EXPECT_EQ(MaterialOf("hood_front"), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("缺少Rims/nosuch材质！"), std::string::npos);
}

TEST_F(ColorHelperTest, AFlashBlinksTheRimLightOrTheColourOnceAtATime) {
    LoadCar();
    const auto paint = MaterialOf("hood_front");
    const float light = paint->GetFloat("_RimLight"), power = paint->GetFloat("_RimPower");
    ColorHelper::DoFlashing(paint);
    // Ticks in half a second. Adding 0.5 rounds to the nearest number before the cast cuts off; a
    // step of 0.02 would give 25.
    const int halfSecond = static_cast<int>(0.5 / kStep + 0.5);
    float peak = light;
    // Runs one and a half seconds, by which time the flash has risen, fallen back and is no longer
    // reported as running, even with a second call a quarter of a second in.
    for (int i = 0; i < 3 * halfSecond; ++i) {
        // A second flash while the first runs would take the raised value as the one to return to.
        if (i == halfSecond / 2) ColorHelper::DoFlashing(paint);
        Engine::Tick();
        peak = std::max(peak, paint->GetFloat("_RimLight"));
    }
    EXPECT_NEAR(peak, 5, 1e-3);
    EXPECT_FLOAT_EQ(paint->GetFloat("_RimLight"), light);
    EXPECT_FLOAT_EQ(paint->GetFloat("_RimPower"), power);
    EXPECT_FALSE(ColorHelper::IsFlashing(paint.get()));

    const auto lens = MaterialOf("lamp_head");  // a see-through material without a rim colour
    // With this property the lens would not exercise the case tested here, where the main colour
    // itself has to blink.
    ASSERT_FALSE(lens->HasProperty("_Rimcolor"));
    const Color before = lens->GetColor();
    ColorHelper::DoFlashing(lens);
    Rgba8 brightest{};
    for (int i = 0; i < 3 * halfSecond; ++i) {
        Engine::Tick();
        // The sums are computed as int, so three channels of 255 give 765 without wrapping. Alpha
        // is left out here and checked separately.
        if (const Rgba8 now = Rgba8::FromColor(lens->GetColor());
            now.r + now.g + now.b > brightest.r + brightest.g + brightest.b)
            brightest = now;
    }
    EXPECT_EQ(brightest, (Rgba8{255, 255, 255, Rgba8::FromColor(before).a})) << "white, alpha kept";
    EXPECT_EQ(Rgba8::FromColor(lens->GetColor()), Rgba8::FromColor(before));
}

TEST_F(ColorHelperTest, TheCompareCarGetsTheFactoryPaintOfEachGroup) {
    LoadCar();
    SceneObject* copy = CarHelper::Assembly();
    ColorHelper::ContrastInit(copy);
    // Finds the parts by path below the copy, so the loaded car cannot answer in its place.
    const auto material = [&](const char* path) {
        return copy->GetTransform()->Find(path)->Get<Renderer>()->SharedMaterial();
    };
    EXPECT_FLOAT_EQ(material("body/body/body_shell")->GetFloat("_Metallic"), Marker("Paints/gaoguangjinshu"));
    EXPECT_EQ(Rgba8::FromColor(material("body/body/body_shell")->GetColor()), (Rgba8{178, 24, 30, 255}));
    EXPECT_EQ(Rgba8::FromColor(material("body/body/body_shell")->GetColor("_Rimcolor")), (Rgba8{228, 74, 80, 255}));
    EXPECT_EQ(Rgba8::FromColor(material("body/roof/roof_top")->GetColor()), (Rgba8{20, 90, 200, 255}));
    // Both doors wear the same paint, yet separate materials keep a later change to one from
    // showing on the other.
    EXPECT_NE(material("body/door/door_fl"), material("body/door/door_fr")) << "each part its own copy";
}

TEST_F(ColorHelperTest, InteriorRecordsTakeTheirMaterialAndColour) {
    LoadCar();
    const auto& plan = CarHelper::Config();
    auto seat = Record("seat_front", {90, 60, 30, 255}, "pige");
    // Paints the seat and also stores its record, whereas InitInteriorColors below paints without
    // storing, so the count stays at 1.
    ColorHelper::ChangeInterior(seat);
    EXPECT_FLOAT_EQ(MaterialOf("seat_front")->GetFloat("_Metallic"), Marker("Interiors/pige"));
    EXPECT_EQ(Colour("seat_front"), (Rgba8{90, 60, 30, 255}));
    ASSERT_EQ(plan->InteriorColor->size(), 1u);

    auto kept = Record("seat_rear", {5, 6, 7, 255}, "Original");
    const float rear = MaterialOf("seat_rear")->GetFloat("_Metallic");
    ColorHelper::InitInteriorColors({kept});
    EXPECT_FLOAT_EQ(MaterialOf("seat_rear")->GetFloat("_Metallic"), rear) << "\"Original\" keeps the material";
    EXPECT_EQ(Colour("seat_rear"), (Rgba8{5, 6, 7, 255}));
    EXPECT_EQ(plan->InteriorColor->size(), 1u) << "nothing stored";
}

}  // namespace
