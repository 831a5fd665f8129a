// Ride height and body pose, the shadow pair by ground clearance, disc sizes, the tyre contact shadow,
// the lettering position and the driving animation, on the generated car (front 235/45 R18, rear
// 265/35 R19, factory ride height 14.5 cm, wheel base 270 cm, caliper offsets 12.5 and 15 mm).
#include <gtest/gtest.h>

#include <cmath>

#include "Helper/EnvironmentHelper.h"
#include "support/WheelModelFixture.h"
#include "engine/Render/Shader.h"

using namespace engine;
using wheel_test::ExpectNear;
using wheel_test::ExpectSameRotation;

namespace {

// Changes ride height, tyre, disc and body part settings on the fixture's generated car, runs the
// matching model operation and reads back transforms, colours and texture offsets. Where a test
// writes the axle profiles front and rear directly, the operation called next is what carries the
// change into the scene. The cases of a table run one after another on the same model, so a result
// must follow from the factory values and not add to the case before.
class WheelBodyTest : public wheel_test::WheelModelFixture {
protected:
    // EnvironmentType is static and outlives the test: left at AR or Photograph it would alter the
    // shadows in tests that run later.
    void TearDown() override {
        EnvironmentHelper::EnvironmentType = EnvironmentHelper::Type::None;
        WheelModelFixture::TearDown();
    }
    Transform* Body() const { return model->carbody->GetTransform(); }
    // Angles above 180 are brought down by 360, so a reading of 359.5756 compares as -0.4244 and
    // small pitches either way stay near 0.
    float Pitch() const {
        return Body()->LocalEulerAngles().x > 180 ? Body()->LocalEulerAngles().x - 360 : Body()->LocalEulerAngles().x;
    }
};

// The lift is the mean of the two axles' changes and the pitch comes from their difference over
// the wheel base, positive when the rear rises more. Ride heights of 5 and 3 cm lift by 4 cm; 5 mm
// of extra radius at the rear alone lifts by 2.5 mm.
TEST_F(WheelBodyTest, TyreSizesAndRideHeightsLiftAndPitchTheBody) {
    struct Case {
        const char* what;
        float frontB, rearB, shockF, shockR, lift, pitch;
    };
    const Case cases[] = {
        {"factory", 45, 35, 0, 0, 0, 0},
        // +10 mm of diameter: 2 × 235 × 2.12766 / 100 in front, 2 × 265 × 1.886792 / 100 at the rear
        {"10 mm larger tyres on both axles", 47.12766f, 36.886792f, 0, 0, 0.005f, 0},
        {"10 mm larger at the rear only", 45, 36.886792f, 0, 0, 0.0025f, 0.106103f},  // atan2(0.005, 2.70)
        {"ride heights 5 and 3 cm", 45, 35, 5, 3, 0.04f, -0.424405f},                 // atan2(-2, 270)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->ChangeFrontTireBValue(c.frontB);
        model->ChangeRearTireBValue(c.rearB);
        front->ShockHeight = c.shockF;
        rear->ShockHeight = c.shockR;
        model->ChangeShockHeight();
        ExpectNear(Body()->LocalPosition(), {0, c.lift, 0});
        EXPECT_NEAR(Pitch(), c.pitch, 1e-4f);
        // 0.0005 halves the diameter and turns mm into m: 235/45 R18 gives 668.7 mm and so a wheel
        // centre 0.33435 m up.
        const float rf = WheelsBehaviour::GetTireDiameter(235, c.frontB, 18) * 0.0005f;
        EXPECT_NEAR(model->wheels[0]->GetTransform()->LocalPosition().y, rf, 1e-6f) << "the tyre stands on the ground";
    }
}

// With a wheel base of 0 an arc tangent of height over length would give a right angle for the 2
// cm difference between the axles, so the pitch has to be left out while the lift still applies.
TEST_F(WheelBodyTest, WithoutAWheelBaseTheBodyKeepsItsPitch) {
    model->wheelsSpacing = 0;
    front->ShockHeight = 5;
    rear->ShockHeight = 3;
    model->ChangeShockHeight();
    // No second ChangeShockHeight follows, so the tyre change itself must pose the body again.
    // Going from 35 to 40 adds 26.5 mm of diameter, 13.25 mm of radius and, averaged over both
    // axles, 6.625 mm of lift on top of the 40 mm.
    model->ChangeRearTireBValue(40);
    EXPECT_NEAR(Pitch(), 0, 1e-5f) << "not pitched by 90 degrees";
    EXPECT_NEAR(Body()->LocalPosition().y, 0.04f + (2 * 265 * 5 / 100.0f) * 0.0005f / 2, 1e-5f);
}

// The low pair is kept up to and including 200 mm. The expected alpha of the high shadow is 1 up
// to 192 mm and then 1 − (clearance − 192) / 208, which gives 0.961538 at 200 mm and 0.9375 at 205
// mm.
TEST_F(WheelBodyTest, GroundClearancePicksTheShadowPairAndItsStrength) {
    struct Case {
        const char* what;
        float shockF, shockR;
        EnvironmentHelper::Type environment;
        bool lowPair;
        float tint, mask, highAlpha;
    };
    // Clearance = 145 mm factory + ride-height change × 10 with factory tyres.
    const Case cases[] = {
        {"200 mm keeps the low pair", 5.5f, 5.5f, EnvironmentHelper::Type::None, true, 0, 0.33f, 0.961538f},
        {"200.1 mm picks the high pair", 5.51f, 5.51f, EnvironmentHelper::Type::None, false, 0, 0.33f, 0.961058f},
        {"a raised 205 mm is high", 6, 6, EnvironmentHelper::Type::None, false, 0, 0.33f, 0.9375f},
        {"80 mm: full strength", -6.5f, -6.5f, EnvironmentHelper::Type::None, true, 1, 0.33f, 1},
        {"80 and 90 mm: the mask follows the rear", -6.5f, -5.5f, EnvironmentHelper::Type::None, true, 1, 0.44f, 1},
        {"160 mm: faded", 1.5f, 1.5f, EnvironmentHelper::Type::None, true, 0, 0.33f, 1},
        {"160 mm in AR: 0.86 at least", 1.5f, 1.5f, EnvironmentHelper::Type::AR, true, 0.86f, 0.33f, 1},
        {"192 mm: the high shadow at full", 4.7f, 4.7f, EnvironmentHelper::Type::None, true, 0, 0.33f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentHelper::EnvironmentType = c.environment;
        front->ShockHeight = c.shockF;
        rear->ShockHeight = c.shockR;
        model->ChangeBodyShadowAlpha();
        // Shadows 0 and 1 are the low pair, 2 and 3 the high one. Comparing both sides as booleans
        // also checks that the pair not chosen is switched off.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(model->shadows[k]->ActiveSelf(), (k < 2) == c.lowPair) << "s" << k + 1;
        EXPECT_NEAR(model->materials[1]->GetColor("_Tint").a, c.tint, 1e-5f);
        EXPECT_NEAR(model->materials[1]->GetTextureOffset("_MaskMap").y, c.mask, 1e-5f);
        EXPECT_NEAR(model->materials[3]->GetColor().a, c.highAlpha, 1e-5f);
    }

    // In the Photograph environment the clearance does not pick the pair: 121 mm would keep the
    // low one by the rule above, yet the high one shows. The mask is still the 0.33 of the last
    // case in the table.
    EnvironmentHelper::EnvironmentType = EnvironmentHelper::Type::Photograph;
    front->ShockHeight = rear->ShockHeight = -2.4f;  // 121 mm
    model->ChangeBodyShadowAlpha();
    EXPECT_TRUE(model->shadows[2]->ActiveSelf() && !model->shadows[0]->ActiveSelf());
    EXPECT_NEAR(model->materials[3]->GetColor().a, 0.2f, 1e-6f);
    EXPECT_NEAR(model->materials[1]->GetTextureOffset("_MaskMap").y, 0.33f, 1e-5f) << "mask and tint stay";
}

// The disc is scaled by size / 300 across its face while its thickness along x stays 1. The
// caliper sits at half the disc size less the axle's offset, so 330 mm at the rear gives 165 − 15
// = 150 mm. The last case depends on the one before it having left the rear disc at 330.
TEST_F(WheelBodyTest, DiscSizeScalesTheDiscAndPlacesTheCaliper) {
    struct Case {
        bool front;
        float size, scale, caliperY;
    };
    const Case cases[] = {
        {true, 330, 1.1f, 0.1525f},  // (165 − 12.5) mm
        {true, 300, 1, 0.1375f},
        {false, 330, 1.1f, 0.150f},  // the profile's caliper offset 0 counts as 15
        {false, 0, 1.1f, 0.150f},    // no disc: refused, the last size stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        c.front ? model->ChangeFrontBrake(c.size) : model->ChangeRearBrake(c.size);
        const int i = c.front ? 1 : 3;
        ExpectNear(model->brakeDisc[i]->GetTransform()->LocalScale(), {1, c.scale, c.scale});
        ExpectNear(model->brakeCaliper[i]->GetTransform()->LocalPosition(), {0, c.caliperY, 0});
        // A refused size must not reach the profile either, or the stored size and the visible
        // disc would disagree.
        EXPECT_EQ((c.front ? front : rear)->BrakeDisc->Size, c.size == 0 ? 330 : c.size);
    }
}

TEST_F(WheelBodyTest, ContactShadowFollowsTheTyreFaceAgainstTheReferencePart) {
    // The first front tyre's local x is the world x; its outer face stands K / 2 = 0.1175 m off the
    // wheel centre, so o = 0.1175 − (reference x − wheel x).
    struct Case {
        float o, dy, grey, offset, strength;
    };
    const Case cases[] = {
        {-0.02f, 0, 0, 0.025f, 1},
        {0, 0.05f, 0.235294f, 0.025f, 0.8f},
        {0.1f, -0.01f, 0.235294f, -0.239362f, 1},
        {0.3f, 0, 0.235294f, -0.75f, 1},
        {-0.012f, 0.01f, 0.173375f, 0.025f, 0.91f},
    };
    Transform* reference = model->x2_3_60->GetTransform();
    const Vector3 wheelAt = model->wheels[0]->GetTransform()->Position();
    const float surfaceY = model->tireSurfaces[0]->GetTransform()->Position().y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.o);
        // Solves the relation above for the part's x: o = 0.1 puts it 0.0175 m outside the wheel
        // centre. In y, dy = 0 is the height at which the strength is still 1.
        reference->SetPosition(
            {wheelAt.x + 0.1175f - c.o, surfaceY + model->originPhiForFrontWheel / 2 + 0.045f + c.dy, wheelAt.z});
        model->ChangeFrontTireSurfaceShadow();
        // The part is placed by the first wheel, but the materials of both front tyres take the
        // result.
        for (int i : {0, 1}) {
            EXPECT_NEAR(model->tireSidewallMats[i]->GetColor().r, c.grey, 1e-4f);
            EXPECT_NEAR(model->tireSurfaceMats[i]->GetTextureOffset("_OcclusionMap2").x, c.offset, 1e-4f);
            EXPECT_NEAR(model->tireSurfaceMats[i]->GetFloat("_OcclusionStrength2"), c.strength, 1e-4f);
        }
    }

    // Here the part is well inside the wheel centre, which would move the offset if it were worked
    // out. The 0.025 expected below is what the last case left behind, so that case has to stay
    // one that ends at 0.025.
    reference->SetPosition({wheelAt.x - 0.2f, surfaceY, wheelAt.z});
    front->Tire->KValue = 0;
    model->ChangeFrontTireSurfaceShadow();
    EXPECT_NEAR(model->tireSurfaceMats[0]->GetTextureOffset("_OcclusionMap2").x, 0.025f, 1e-6f)
        << "no width: the shading stays";
}

TEST_F(WheelBodyTest, BodyOutlineFollowsTheKitPartsAgainstTheFactoryOnes) {
    // Outline meshes with the vertices the outline operations move, and the factory parts as found.
    for (size_t k : {size_t{1}, size_t{3}}) {
        // The operations index vertices up to 39, so the mesh needs at least 40. Starting them all
        // at one point makes each expected value a plain shift from 0 or 0.5.
        model->meshes[k]->SetVertices(std::vector<Vector3>(40, Vector3{0, 0.5f, 0}));
        model->vertices[k] = model->meshes[k]->Vertices();
    }
    // Takes "folder/part", reuses the folder if the body already has it and creates it otherwise.
    // The position is set after parenting and in world space, so it compares directly with the
    // factory parts, which have no parent.
    const auto at = [this](const std::string& path, Vector3 position) {
        Transform* parent = model->carbody->GetTransform();
        const auto slash = path.find('/');
        Transform* folder = parent->Find(path.substr(0, slash));
        if (!folder) folder = SceneObject::Create(path.substr(0, slash), parent)->GetTransform();
        SceneObject* part = SceneObject::Create(path.substr(slash + 1), folder);
        part->GetTransform()->SetPosition(position);
        return part;
    };
    model->originalParts[0] = SceneObject::Create("factory x1_2_60");
    model->originalParts[0]->GetTransform()->SetPosition({0, 0, 2.2f});
    model->originalParts[1] = SceneObject::Create("factory x8_2_60");
    model->originalParts[1]->GetTransform()->SetPosition({0, 0, -2.2f});
    model->originalParts[2] = SceneObject::Create("factory x4_2_60");
    model->originalParts[2]->GetTransform()->SetPosition({0.9f, 0, 0});
    at("4/x4_2_60", {0.95f, 0, 0});
    at("1/x1_2_60", {0, 0, 2.3f});
    at("12/x12_1_60", {0, 0, 2.35f});
    at("8/x8_2_60", {0, 0, -2.28f});

    model->ChangBodyShadowForLR();     // 0.015 + 0.05 out
    model->ChangBodyShadowForFront();  // the longer of 0.1 and 0.15
    model->ChangBodyShadowForRear();   // 0.08
    for (size_t k : {size_t{1}, size_t{3}}) {
        const auto& v = model->meshes[k]->Vertices();
        // The outline grows sideways by 0.015 + (0.95 − 0.9) = 0.065, mirrored to both flanks from
        // the one side part.
        for (int i : {17, 20}) EXPECT_NEAR(v[i].x, 0.065f, 1e-5f) << i;
        for (int i : {9, 22}) EXPECT_NEAR(v[i].x, -0.065f, 1e-5f) << i;
        // The car's length runs along the mesh's y, with the front towards smaller values: the
        // nose moves down by 2.35 − 2.2 = 0.15 and the tail up by 2.28 − 2.2 = 0.08.
        for (int i : {0, 2, 4, 13}) EXPECT_NEAR(v[i].y, 0.5f - 0.15f, 1e-5f) << i;
        for (int i : {36, 37, 38, 39}) EXPECT_NEAR(v[i].y, 0.5f + 0.08f, 1e-5f) << i;
        EXPECT_EQ(v[1], (Vector3{0, 0.5f, 0})) << "other vertices stay";
    }
    // Adding to the moved vertices would give 0.66 here.
    model->ChangBodyShadowForRear();
    EXPECT_NEAR(model->meshes[1]->Vertices()[36].y, 0.58f, 1e-5f) << "rebuilt from the authored copy, not added up";
}

TEST_F(WheelBodyTest, LetteringSitsOnTheSidewallAtItsAngle) {
    // r = (235 × 45 / 100 − 0) × 0.0005 + (18 × 25.4 + 35) × 0.0005 = 0.298975 m, at K / 2 out. The
    // sidewall's own frame has z up: angle 0 is the top of the tyre, 90 a quarter round towards the rear.
    const Vector3 centre = model->tireSidewalls[0]->GetTransform()->Position();
    ExpectNear(model->GetWorldPosForTireWord(0, 0), centre + Vector3{0.1175f, 0.298975f, 0});
    ExpectNear(model->GetWorldPosForTireWord(0, 90), centre + Vector3{0.1175f, 0, -0.298975f});
    // Tread is taken off the sidewall height before halving, so 10 mm of it brings the lettering 5
    // mm closer to the wheel centre.
    front->Tire->TreadThickness = 10;
    ExpectNear(model->GetWorldPosForTireWord(0, 0), centre + Vector3{0.1175f, 0.293975f, 0});
}

// The tweens, saved rotations and time scale belong to the caller. WheelMoveStart fills them and
// WheelMoveStop needs the same ones back to undo the start, also after a start at speed 0.
TEST_F(WheelBodyTest, DrivingTurnsTheWheelsAndStoppingPutsThemBack) {
    Material plane(*Shader::Find("Standard"));
    std::vector<Tween> wheelTweens, planeTweens;
    Tween baitiao;
    std::vector<Quaternion> rotations;
    float timeScale = 1;

    std::vector<Quaternion> before;
    for (const auto& w : model->wheels) before.push_back(w->GetTransform()->Rotation());
    // A non-zero offset, so that the reset to 0 can be seen.
    plane.SetMainTextureOffset({0, -0.3f});
    model->WheelMoveStart(wheelTweens, planeTweens, baitiao, rotations, &plane, nullptr, 0, timeScale);
    Frames(5);
    EXPECT_EQ(plane.MainTextureOffset(), (Vector2{0, 0})) << "standing still: the ground is reset and holds";
    for (size_t i = 0; i < before.size(); ++i)
        ExpectSameRotation(model->wheels[i]->GetTransform()->Rotation(), before[i]);
    model->WheelMoveStop(wheelTweens, planeTweens, baitiao, rotations, &plane, nullptr, timeScale);

    model->WheelMoveStart(wheelTweens, planeTweens, baitiao, rotations, &plane, nullptr, 36, timeScale);
    EXPECT_EQ(timeScale, 0.001f);
    ASSERT_EQ(wheelTweens.size(), 4u);
    EXPECT_EQ(planeTweens.size(), 3u);
    // While driving, the caliper's holder hangs on the common wheel root instead of the spinning
    // wheel. The pointer is kept to check below that stopping returns it to its wheel.
    Transform* holder = model->brakeCaliper[0]->GetTransform()->Parent();
    EXPECT_EQ(holder->Parent(), model->wheel->GetTransform()) << "the caliper does not turn with the wheel";
    Frames(5);
    // w is the cosine of half the angle, so below 0.999 means a turn of more than about 5 degrees.
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_LT(std::abs(model->wheels[0]->GetTransform()->LocalRotation().w), 0.999f) << "turned";
    EXPECT_LT(plane.MainTextureOffset().y, 0);
    // Minus infinity would pass the check above.
    EXPECT_TRUE(std::isfinite(plane.MainTextureOffset().y));

    model->WheelMoveStop(wheelTweens, planeTweens, baitiao, rotations, &plane, nullptr, timeScale);
    for (size_t i = 0; i < before.size(); ++i)
        ExpectSameRotation(model->wheels[i]->GetTransform()->Rotation(), before[i]);
    EXPECT_EQ(holder->Parent(), model->wheels[0]->GetTransform());
    EXPECT_EQ(plane.MainTextureOffset(), (Vector2{0, 0}));
    EXPECT_TRUE(wheelTweens.empty() && planeTweens.empty() && rotations.empty());
}

// 200 km/h on 30 fps frames: a loop (one metre) takes 0.018 s, less than a frame, and the ground still
// moves 0.5, 0.15 and 1 texture units per metre, the road strip 0.5.
TEST_F(WheelBodyTest, TheGroundScrollsItsRatePerMetreWhateverTheFrameLength) {
    Material plane(*Shader::Find("Standard")), strip(*Shader::Find("Standard"));
    std::vector<Tween> wheelTweens, planeTweens;
    Tween baitiao;
    std::vector<Quaternion> rotations;
    float timeScale = 1;
    model->WheelMoveStart(wheelTweens, planeTweens, baitiao, rotations, &plane, &strip, 200, timeScale);
    // One frame covers about 1.85 loops. Counting at most one loop per frame would end near 30 m
    // instead of 55.6 m, far outside the tolerance of roughly 1.9 m.
    Frames(30);
    // one second at 200 km/h, give or take the frame before the tweens start
    const float metres = 200 / 3.6f, frame = 1.05f * metres / 30;
    EXPECT_NEAR(plane.MainTextureOffset().y, -0.5f * metres, 0.5f * frame);
    EXPECT_NEAR(plane.GetTextureOffset("_Details").y, -0.15f * metres, 0.15f * frame);
    EXPECT_NEAR(plane.GetTextureOffset("_BumpMap").y, -metres, frame);
    EXPECT_NEAR(strip.MainTextureOffset().y, -0.5f * metres, 0.5f * frame);

    // The speed slider sets each tween's time scale: at 0 the ground holds where it is.
    for (Tween& tween : planeTweens) tween.SetTimeScale(0);
    // Read after the time scales are 0, so the exact comparison below allows no further step at
    // all.
    const float held = plane.MainTextureOffset().y;
    Frames(10);
    EXPECT_EQ(plane.MainTextureOffset().y, held);
    model->WheelMoveStop(wheelTweens, planeTweens, baitiao, rotations, &plane, &strip, timeScale);
    EXPECT_EQ(strip.MainTextureOffset(), (Vector2{0, 0}));
}

}  // namespace
