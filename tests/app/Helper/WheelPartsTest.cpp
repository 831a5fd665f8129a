// Part swaps that keep the factory part hidden, nuts, brakes, wheel colours and the brake, tyre and
// shadow services, on the generated car's wheels.
#include <gtest/gtest.h>

#include "Helper/BrakeHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/TireHelper.h"
#include "Models/HSBColor.h"
#include "support/WheelModelFixture.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/Renderer.h"

using namespace engine;
using wheel_test::ExpectNear;
using wheel_test::ExpectSameRotation;

namespace {

// In the swap calls, the two flags after the part choose the front and the rear axle. Where one
// more flag follows, true stands for plan loading and false for a user's action, which spins the
// rim and drops stored colours. Wheels 0 and 1 are the front, 2 and 3 the rear.
class WheelPartsTest : public wheel_test::WheelModelFixture {
protected:
    // The names of a node's children, in order.
    static std::vector<std::string> Names(const Transform* node) {
        std::vector<std::string> names;
        for (int c = 0; c < node->ChildCount(); ++c) names.push_back(node->GetChild(c)->GetSceneObject()->Name());
        return names;
    }
    // Looks at direct children and at whole names, so "rawlunquan" does not count as "lunquan".
    static int Count(const Transform* node, const std::string& name) {
        const auto names = Names(node);
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // SubColor is the same in every record; its bytes 0A, 0B and 0C are the 10, 11 and 12 that the
    // sub colour case expects. The record has no parts yet: a Bind call has to fill Partials
    // before a colour change can reach the scene.
    static std::shared_ptr<Configs::ColorConfig> Record(const char* id, const char* colour, const char* code) {
        auto r = std::make_shared<Configs::ColorConfig>();
        r->PartialId = id;
        r->Color = colour;
        r->SubColor = "0A0B0CFF";
        r->MatCode = code;
        return r;
    }
};

// Fits two products in a row and then goes back. The factory rim is renamed and hidden on the
// first swap and must be the one that returns, however many products came in between.
TEST_F(WheelPartsTest, RimSwapsKeepExactlyOneHiddenFactoryRim) {
    const auto split = Part("rim_split"), plain = Part("rim");
    // Remembers the objects before the first swap, so the later checks compare against them and
    // not against what the model then calls original.
    std::vector<SceneObject*> factory;
    for (const auto& rim : model->originalRims) factory.push_back(rim.Get());

    model->ChangeWheelHub(split, true, false, true);
    EXPECT_TRUE(model->IsSplit[0]) << "the barrel of the product is a plain mesh";
    EXPECT_FALSE(model->IsSplit[1]);
    EXPECT_NEAR(front->DefaultETValue, 35, 1e-3f);
    EXPECT_NEAR(front->ET_DValue, 10, 1e-3f) << "factory offset 45 − the rim's own 35";
    EXPECT_EQ(front->RimPrefab, split);
    // Swaps product for product without returning to the factory rim first. The split flag must
    // follow the new rim, and the hidden factory rim must not be added a second time.
    model->ChangeWheelHub(plain, true, false, true);
    EXPECT_FALSE(model->IsSplit[0]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Transform* point = model->wheels[i]->GetTransform();
        // Just the front flag was set, so wheels 2 and 3 must look as if nothing had happened.
        const bool swapped = i < 2;
        EXPECT_EQ(Count(point, "rawlunquan"), swapped ? 1 : 0);
        EXPECT_EQ(Count(point, "lunquan"), 1) << "the first product is destroyed by the second";
        EXPECT_EQ(model->rims[i] == factory[i], !swapped);
        EXPECT_EQ(factory[i]->ActiveSelf(), !swapped);
    }

    // A null part means back to the factory: the rim gets its old name and visibility again, and
    // the stored template is cleared.
    model->ChangeWheelHub(nullptr, true, false, true);
    EXPECT_EQ(front->RimPrefab, nullptr);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const Transform* point = model->wheels[i]->GetTransform();
        EXPECT_EQ(Count(point, "rawlunquan"), 0);
        EXPECT_EQ(Count(point, "lunquan"), 1);
        EXPECT_EQ(model->rims[i], factory[i]);
        EXPECT_TRUE(factory[i]->ActiveSelf());
        ASSERT_EQ(model->nuts[i].size(), 5u) << "fresh nuts on every mount";
        for (size_t k = 0; k < 5; ++k) {
            const SceneObject* nut = model->nuts[i][k].Get();
            ASSERT_TRUE(nut);
            // Mounts are numbered from 1 while the array starts at 0, so entry 0 hangs under
            // "luomu_01" and entry 4 under "luomu_05".
            EXPECT_EQ(nut->GetTransform()->Parent()->GetSceneObject()->Name(), "luomu_0" + std::to_string(k + 1));
            EXPECT_EQ(nut->Layer(), Layers::ByName("AddOns"));
            EXPECT_TRUE(nut->Get<MeshCollider>());
            // A single child shows that no nut from an earlier rim change is left on the mount.
            EXPECT_EQ(nut->GetTransform()->Parent()->ChildCount(), 1);
        }
        EXPECT_EQ(model->nuts[i], model->originalNuts[i]);
    }
}

// Guards against a spin that is still running when the rim is hidden and shown again. The rim must
// return in its starting pose and must not be turned any further by the old animation.
TEST_F(WheelPartsTest, BackToTheFactoryRimEndsItsSpinAtTheEndPose) {
    const Quaternion start = model->rims[0]->GetTransform()->LocalRotation();
    model->ChangeWheelHub(nullptr, true, false, false);  // a user action: the rim spins
    // Three frames start the spin; the swaps below then happen with no further frame in between.
    Frames(3);
    model->ChangeWheelHub(Part("rim"), true, false, true);
    model->ChangeWheelHub(nullptr, true, false, true);
    ExpectSameRotation(model->rims[0]->GetTransform()->LocalRotation(), start);
    // The pose is compared again after 20 frames, because a spin that was left running would be
    // visible only once time passes.
    Frames(20);
    ExpectSameRotation(model->rims[0]->GetTransform()->LocalRotation(), start);
}

// A null nut puts the factory one back on the listed mounts, and a mount index out of range is
// ignored.
TEST_F(WheelPartsTest, NutsAreSwappedPerMount) {
    const auto nut = Part("nut");
    SceneObject* factory = model->nuts[0][0].Get();
    model->ChangeRimNut(nut, true, false, {0, 0, 7});  // the same mount twice; 7 is beyond the five mounts
    // Found through the factory nut, which stays a child of its mount while a product covers for
    // it.
    const Transform* mount = factory->GetTransform()->Parent();
    EXPECT_EQ(mount->ChildCount(), 2) << "the hidden factory nut and one product nut";
    EXPECT_FALSE(factory->ActiveSelf());
    EXPECT_NE(model->nuts[0][0].Get(), factory);
    EXPECT_EQ(model->nuts[0][0]->Layer(), Layers::ByName("AddOns"));
    EXPECT_EQ(model->nuts[2][0], model->originalNuts[2][0]) << "the rear is left alone";
    model->ChangeRimNut(nullptr, true, false, {0});
    EXPECT_EQ(mount->ChildCount(), 1);
    EXPECT_EQ(model->nuts[0][0].Get(), factory);
    EXPECT_TRUE(factory->ActiveSelf());
}

// Mount names have two digits whatever the count: the tenth is "luomu_10", not "luomu_010"; a name that
// is not a mount's reads as 0 and never throws.
TEST(NutHoleNamesTest, NamesAndNumbersOfTheMountsRoundTrip) {
    // The number is padded to two digits, so 9 gives "luomu_09" while 10 and 12 are written as
    // they are; each name must also read back as its number.
    const struct {
        int number;
        const char* name;
    } mounts[] = {{1, "luomu_01"}, {9, "luomu_09"}, {10, "luomu_10"}, {12, "luomu_12"}};
    for (const auto& m : mounts) {
        EXPECT_EQ(WheelsBehaviour::NutHoleName(m.number), m.name);
        EXPECT_EQ(WheelsBehaviour::NutHoleNumber(m.name), m.number);
    }
    // Covers an absent number, letters, digits followed by a letter, a sign, zero, a foreign name,
    // the empty string and eleven digits, which do not fit a 32-bit int. As mounts start at 1, a
    // result of 0 is free to mean "no mount".
    for (const char* other : {"luomu_", "luomu_x", "luomu_3a", "luomu_-2", "luomu_0", "19_2", "", "luomu_99999999999"})
        EXPECT_EQ(WheelsBehaviour::NutHoleNumber(other), 0) << other;
}

// The parent and the local pose depend on the rim. With the factory rim the protector hangs under
// the wheel's bone, with a split rim under the barrel, each with its own offset and turn. The part
// used makes no difference, since the service gives it the name "19_10".
TEST_F(WheelPartsTest, EdgeProtectorsHangUnderTheBoneOrTheBarrel) {
    const auto protector = Part("nut");
    model->ChangeProtectEdge(protector, true, false);
    ASSERT_TRUE(model->protectEdges[0]);
    EXPECT_FALSE(model->protectEdges[2]);
    const Transform* onBone = model->protectEdges[0]->GetTransform();
    EXPECT_EQ(onBone->GetSceneObject()->Name(), "19_10");
    EXPECT_EQ(onBone->Parent(), model->rimsBone[0]->GetTransform());
    ExpectNear(onBone->LocalPosition(), {0.0776f, 0, 0.097f});
    ExpectSameRotation(onBone->LocalRotation(), Quaternion::Euler(0, 90, 0));

    model->ChangeWheelHub(Part("rim_split"), true, false, true);
    // Called again after the rim change, because it is this call that picks the parent from the
    // rim now fitted.
    model->ChangeProtectEdge(protector, true, false);
    const Transform* onBarrel = model->protectEdges[1]->GetTransform();
    EXPECT_EQ(onBarrel->Parent(), model->rimsSub[1]->GetTransform());
    ExpectNear(onBarrel->LocalPosition(), {0.098f, 0, 0});
    ExpectSameRotation(onBarrel->LocalRotation(), Quaternion::Euler(0, -180, 0));

    model->ChangeProtectEdge(nullptr, true, false);
    EXPECT_FALSE(model->protectEdges[0] || model->protectEdges[1]);
    // Looks in the scene as well, since an emptied handle alone would not show that the object has
    // left the barrel.
    EXPECT_FALSE(model->rimsSub[1]->GetTransform()->Find("19_10"));
}

TEST_F(WheelPartsTest, BrakeSwapsHideTheFactoryPartsAndDropColoursOnlyForTheUser) {
    SceneObject* factoryCaliper = model->brakeCaliper[0].Get();
    SceneObject* factoryDisc = model->brakeDisc[0].Get();
    const Vector3 caliperAt = factoryCaliper->GetTransform()->Position();
    // Both records are set before the swaps, so the test can tell a swap that keeps them from one
    // that drops them.
    front->Caliper->Color = Record("11_1", "FF0000FF", "");
    front->BrakeDisc->ClosureColor = Record("11_3", "FF0000FF", "");

    model->ChangeBrakeDisc(Part("brakedisc"), true, false, true);
    model->ChangeBrakeCaliper(Part("nut"), true, false, true);  // a caliper without children
    EXPECT_TRUE(front->Caliper->Color && front->BrakeDisc->ClosureColor) << "plan loading keeps the records";
    // The factory part gives up its name to the product by taking the prefix "raw", so a lookup by
    // the plain name finds the visible part.
    EXPECT_EQ(factoryCaliper->Name(), "raw11_1");
    EXPECT_FALSE(factoryCaliper->ActiveSelf());
    EXPECT_EQ(factoryDisc->Name(), "rawbrakedisc");
    EXPECT_EQ(model->brakeCaliper[0]->Name(), "11_1");
    EXPECT_EQ(model->brakeClosure[0]->GetTransform()->Parent(), model->brakeDisc[0]->GetTransform());
    ExpectNear(model->brakeCaliper[0]->GetTransform()->Position(), factoryCaliper->GetTransform()->Position());
    // The scale is the stored diameter over 300: 345 / 300 = 1.15. It applies to y and z, while x,
    // the disc's thickness, stays at 1.
    ExpectNear(model->brakeDisc[0]->GetTransform()->LocalScale(), {1, 1.15f, 1.15f});  // the record's 345 mm

    model->ChangeBrakeCaliper(Part("caliper"), true, false, false);  // with children: its "11_1" is the body
    EXPECT_FALSE(front->Caliper->Color) << "a user's swap shows the new part's own colours";
    EXPECT_EQ(model->brakeCaliper[0]->Name(), "11_1");
    // For a caliper with children the model holds the inner body, not the part's root, so the name
    // "kaqian" is found one level up.
    EXPECT_EQ(model->brakeCaliper[0]->GetTransform()->Parent()->GetSceneObject()->Name(), "kaqian");
    model->ChangeBrakeDisc(Part("brakedisc"), true, false, false);
    EXPECT_FALSE(front->BrakeDisc->ClosureColor);

    BrakeHelper::Clear();
    // One frame is run so that the products are gone from the scene before the children are
    // counted.
    Frames(1);
    EXPECT_EQ(model->brakeCaliper[0].Get(), factoryCaliper);
    EXPECT_EQ(model->brakeDisc[0].Get(), factoryDisc);
    EXPECT_TRUE(factoryCaliper->ActiveSelf() && factoryDisc->ActiveSelf());
    EXPECT_EQ(Count(model->brakes[0]->GetTransform(), "brakedisc"), 0)
        << "the product disc is gone; the factory one keeps its hidden name";
    (void)caliperAt;
}

// No product ids are set here: the service works on the factory parts with the stored sizes and
// colours.
TEST_F(WheelPartsTest, BrakeServiceAppliesTheStoredSizesAndBindsTheStoredColours) {
    front->BrakeDisc->Size = 330;
    rear->BrakeDisc->Size = 360;
    front->Caliper->Color = Record("11_1", "00FF00FF", "");  // no material code: the scene keeps its look
    const Color before = model->brakeCaliper[0]->Get<Renderer>()->GetMaterial()->GetColor();
    CoroutineHelper::StartCoroutine(BrakeHelper::Init());
    Frames(1);
    // With the base of 300, the front's 330 gives 1.1 and the rear's 360 gives 1.2.
    ExpectNear(model->brakeDisc[0]->GetTransform()->LocalScale(), {1, 1.1f, 1.1f});
    ExpectNear(model->brakeDisc[3]->GetTransform()->LocalScale(), {1, 1.2f, 1.2f});
    // One part for each wheel of the axle, in wheel order, so entry 1 is the caliper of wheel 1.
    ASSERT_EQ(front->Caliper->Color->Partials.size(), 2u);
    EXPECT_EQ(front->Caliper->Color->Partials[1].Get(), model->brakeCaliper[1].Get());
    EXPECT_EQ(model->brakeCaliper[0]->Get<Renderer>()->GetMaterial()->GetColor(), before);
}

// Part numbers are read upwards from "19_1" and stop at the first gap. Records are made once for
// the axle and live on through rim changes, after which a bind call has to point them at the new
// rim's parts.
TEST_F(WheelPartsTest, RimColourRecordsComeFromTheNumberedPartsWithoutGaps) {
    for (int i : {0, 1}) SceneObject::Create("19_4", model->rims[i]->GetTransform());
    // Kept as a reference, so the later checks see the model's own list and not a copy.
    auto& records = model->GetRimColors(true);
    ASSERT_EQ(records.size(), 2u) << "19_3 is missing, so 19_4 is not a colour part";
    EXPECT_EQ(records[0]->PartialId, "19_1");
    EXPECT_EQ(records[1]->PartialId, "19_2");
    EXPECT_EQ(records[0]->Partials.size(), 2u) << "the part on each rim of the axle";
    EXPECT_EQ(records[0]->BrandId, -1);
    EXPECT_EQ(records[0]->MatCode, "");
    EXPECT_EQ(records[0]->Color, static_cast<std::string>(HSBColor(Color{0.93f, 0.94f, 0.96f, 1})));
    EXPECT_EQ(&model->GetRimColors(true), &records) << "stored once";

    model->ChangeWheelHub(Part("rim"), true, false, true);
    EXPECT_EQ(&model->GetRimColors(true), &records) << "a rim swap keeps the records";
    // Removed immediately, so the bind in the next step can no longer find the part.
    for (int i : {0, 1}) Object::DestroyNow(model->rims[i]->GetTransform()->Find("19_2")->GetSceneObject());
    // Binding replaces the list of parts and does not add to it: the first record now refers to
    // the new rim, and the second, whose part is gone, ends up empty.
    model->BindRimColor(true);
    EXPECT_EQ(records[0]->Partials[0].Get(), model->rims[0]->GetTransform()->Find("19_1")->GetSceneObject());
    EXPECT_TRUE(records[1]->Partials.empty()) << "the new rim lacks that part";
}

// The main colour is taken from the record in every case. What the material code decides is
// "_Rimcolor": lighter, darker, the sub colour, or not written.
TEST_F(WheelPartsTest, RimColourFollowsTheMaterialCodeRule) {
    struct Case {
        const char* code;
        const char* colour;
        Rgba8 rimcolor;
    };
    // A value that none of the rules produces, so finding it afterwards proves that the property
    // was not written.
    const Rgba8 untouched{1, 2, 3, 4};
    // "204060" is 32, 64, 96, and adding 50 gives 82, 114, 146. "F0F0F0" is 240 each, and 290 is
    // capped at 255. "64C832" is 100, 200, 50, and taking off 70 gives 30, 130 and, floored, 0.
    const Case cases[] = {
        {"gaoguangjinshu", "204060FF", {82, 114, 146, 255}},   // +50 each
        {"gaoguangjinshu", "F0F0F0FF", {255, 255, 255, 255}},  // capped
        {"tangguo", "64C832FF", {30, 130, 0, 255}},            // −70 each, floored
        {"abianselongx", "204060FF", {10, 11, 12, 255}},       // the sub colour
        {"matte", "204060FF", untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto record = Record("19_1", c.colour, c.code);
        model->BindRimColor(true, record);
        // Reset for each case, since the parts keep their materials from one case to the next.
        for (const auto& part : record->Partials)
            part->Get<Renderer>()->GetMaterial()->SetColor("_Rimcolor", untouched.ToColor());
        WheelsBehaviour::ChangeColor(record);
        for (const auto& part : record->Partials) {
            const auto material = part->Get<Renderer>()->GetMaterial();
            EXPECT_EQ(Rgba8::FromColor(material->GetColor()), static_cast<Rgba8>(HSBColor(std::string(c.colour))));
            EXPECT_EQ(Rgba8::FromColor(material->GetColor("_Rimcolor")), c.rimcolor);
        }
    }
}

// Compares the two ways of changing a rim. The material change stores the values and needs a
// material code to alter the look; the colour change repaints even without a code and resets the
// catalogue colour id.
TEST_F(WheelPartsTest, RimColourChangesAndMerges) {
    auto& records = model->GetRimColors(true);
    front->RimColorId = 7;
    auto noMaterial = Record("19_1", "102030FF", "");
    model->BindRimColor(true, noMaterial);
    const Color before = model->rims[0]->GetTransform()->Find("19_1")->Get<Renderer>()->GetMaterial()->GetColor();
    model->ChangeFrontRimMaterial(noMaterial);
    EXPECT_EQ(model->rims[0]->GetTransform()->Find("19_1")->Get<Renderer>()->GetMaterial()->GetColor(), before)
        << "no material code: nothing changes";
    EXPECT_EQ(front->RimColorId, 7) << "a material change keeps the catalogue colour";
    EXPECT_EQ(records[0]->Color, "102030FF") << "the values are stored";
    model->ChangeFrontRimColor(noMaterial);
    EXPECT_EQ(front->RimColorId, 0);
    EXPECT_NE(model->rims[0]->GetTransform()->Find("19_1")->Get<Renderer>()->GetMaterial()->GetColor(), before);

    auto extra = Record("19_9", "FFFFFFFF", "");
    // "19_9" is not in the list yet, so merging adds a third record to the two made from the rim.
    model->UpdateColorConfigs(true, {extra});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NE(records[2], extra) << "a copy is appended";
    // Changing the source after the merge shows that the stored record does not share its data.
    extra->Color = "000000FF";
    EXPECT_EQ(records[2]->Color, "FFFFFFFF");
}

// The two getters differ: the closure's returns a fresh copy, which is edited and then handed back
// to be stored, while the caliper's returns the same record on each call.
TEST_F(WheelPartsTest, CaliperAndClosureRecords) {
    auto first = model->GetClosureColor(true), second = model->GetClosureColor(true);
    EXPECT_NE(first, second) << "each a copy";
    first->Color = "00FF00FF";
    EXPECT_NE(front->BrakeDisc->ClosureColor->Color, "00FF00FF");
    model->ChangeFrontClosureColor(first);
    EXPECT_EQ(front->BrakeDisc->ClosureColor->Color, "00FF00FF");

    // A precondition for the check further down: the colour is applied to the scene while the axle
    // has no record to store it in.
    ASSERT_FALSE(front->Caliper->Color);
    auto caliper = Record("11_1", "00FF00FF", "");
    model->BindCaliperColor(true, caliper);
    ASSERT_EQ(caliper->Partials.size(), 2u);
    model->ChangeFrontCaliperColor(caliper);
    EXPECT_EQ(Rgba8::FromColor(model->brakeCaliper[1]->Get<Renderer>()->GetMaterial()->GetColor()),
              (Rgba8{0, 255, 0, 255}));
    EXPECT_FALSE(front->Caliper->Color) << "no record yet: nothing is stored";
    EXPECT_EQ(model->GetCaliperColor(true), model->GetCaliperColor(true)) << "the stored record itself";
}

// With false, the front's values go to the rear axle. Rim, tyre and rim colours are copied, the
// shock height is not.
TEST_F(WheelPartsTest, SyncingAnAxleCopiesRimAndTyreButNotTheRest) {
    rear->ShockHeight = 2;
    // Removes the source's records, to show that the receiving axle then loses its own and does
    // not keep outdated ones.
    front->RimColors.reset();
    model->ChangeFrontWheelSize(20);
    model->ChangeFrontTireKValue(255);
    model->SyncWheelConfig(false);
    EXPECT_EQ(rear->RimSize, 20);
    EXPECT_EQ(rear->Tire->KValue, 255);
    EXPECT_EQ(rear->ShockHeight, 2) << "ride height stays";
    EXPECT_FALSE(rear->RimColors) << "no records to give: the rim shows its own colours";
    // Compares bones across the axles, so the size must have reached the scene and not just the
    // configuration.
    ExpectNear(model->rimsBone[3]->GetTransform()->LocalScale(), model->rimsBone[0]->GetTransform()->LocalScale());
}

TEST_F(WheelPartsTest, TyreServiceAppliesTheRecordsAndShadowServiceRestoresTheMeshes) {
    front->Tire->KValue = 255;
    rear->Tire->BValue = 30;
    TireHelper::Init();
    // 255 / 225 is about 1.133, which is then divided by the wheel's own factor for that bone.
    EXPECT_NEAR(model->bone3_Tire[1]->GetTransform()->LocalScale().z, 255 / 225.0f / model->bone3_DValueZ[1], 1e-6f);
    // The value 30 gives 10 * 0.027142856 + 0.1, about 0.371.
    EXPECT_NEAR(model->bone5_Tire[3]->GetTransform()->LocalScale().z, 10 * 0.027142856f + 0.1f, 1e-6f);

    // Wheel-arch meshes with the vertices the shadows move.
    for (size_t k : {size_t{0}, size_t{2}}) {
        // With every vertex at zero, the x read back later is the shift itself. Forty vertices are
        // enough for the highest index checked, 24.
        model->meshes[k]->SetVertices(std::vector<Vector3>(40));
        // The stored copy is what Clear restores from, so it has to match the mesh before the
        // shadows move it.
        model->vertices[k] = model->meshes[k]->Vertices();
    }
    // 20 + 10 gives 30 mm, or 0.03 in scene units. One group of vertices moves by the whole amount
    // and another by half, 0.015, each with counterparts moving the opposite way; vertex 24 stays
    // in place.
    model->ChangeFrontWheelSpacing(20);  // the tyre face moves out by 20 mm of spacer + (255 − 235) / 2 of width
    const auto& moved = model->meshes[2]->Vertices();
    const std::pair<int, float> expected[] = {{14, 0.03f}, {16, 0.03f},  {10, 0.015f}, {15, 0.015f}, {6, -0.03f},
                                              {7, -0.03f}, {5, -0.015f}, {8, -0.015f}, {24, 0}};
    for (const auto& [index, x] : expected) EXPECT_NEAR(moved[static_cast<size_t>(index)].x, x, 1e-6f) << index;
    // Writes the stored vertices back, so the zeros set up above return however far the shadows
    // had moved.
    ShadowHelper::Clear();
    EXPECT_EQ(model->meshes[0]->Vertices(), model->vertices[0]);
    EXPECT_EQ(model->meshes[2]->Vertices(), std::vector<Vector3>(40));
}

}  // namespace
