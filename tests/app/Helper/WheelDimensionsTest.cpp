// Rim and tyre dimensions against the reference wheel, offset, steering and camber, and the fitment
// ranges. Expected values are worked out by hand from the scale formulas.
#include <gtest/gtest.h>

#include <string>

#include "support/WheelModelFixture.h"

using namespace engine;
using wheel_test::ExpectNear;
using wheel_test::ExpectSameRotation;

namespace {

// Sets rim size, widths, aspect, offset, spacer and camber through the model's operations and
// compares bone scales, positions and rotations with hand-worked values. The fitment tests instead
// ask a new WheelsBehaviour for the nearest allowed value, passing a wheel built by WheelOf.
// Wheels 0 and 1 are the front axle, 2 and 3 the rear.
class WheelDimensionsTest : public wheel_test::WheelModelFixture {};

// A 17 x 8 J rim with 225/60 is the unit: its rim and tyre scales across the diameter are 1. Tyre
// width factors use J × 25.4 + 20, so 9 J gives 248.6 against 223.2. The bone3 scales have the
// bone1 scale divided out: for 245/40 R19, (678.6 / 701.8) / 1.108826 = 0.872041. The bone5 scale
// follows the aspect in a straight line, 0.0271 per point.
TEST_F(WheelDimensionsTest, RimAndTyreBonesScaleAgainstTheReferenceWheel) {
    struct Case {
        int size;
        float j, k, b;
        float rimXY, rimX, rimZ, bone1Z, bone3XY, bone3X, bone3Z, bone5Z;
    };
    const Case cases[] = {
        // the reference wheel: 225/60 on 17 x 8 J
        {17, 8, 225, 60, 1, -0.007778824f, 1.1284125f, 1, 1, -0.02130728f, 1, 1.1857142f},
        // 245/40 on 19: D 678.6 mm, r 0.96694, rim-size factor 1.10883
        {19, 8, 245, 40, 1.108826f, -0.0163543f, 1.1284125f, 1, 0.872041f, 0.0109575f, 1.088889f, 0.642857f},
        // 275/35 on 20 x 9 J: D 700.5 mm, tyre width factor of J 248.6 / 223.2
        {20, 9, 275, 35, 1.163239f, -0.0206421f, 1.256825f, 1.113799f, 0.858076f, 0.0144788f, 1.097345f, 0.507143f},
    };
    // Taken before the first change, so the exact comparison in the loop shows that front
    // operations do not reach the rear axle.
    const Vector3 rearRim = model->rimsBone[2]->GetTransform()->LocalScale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The bones depend on these values together, so they are checked after all four are set;
        // in between, the wheel is a mix of two cases.
        model->ChangeFrontWheelSize(c.size);
        model->ChangeFrontWheelJValue(c.j);
        model->ChangeFrontTireKValue(c.k);
        model->ChangeFrontTireBValue(c.b);
        EXPECT_EQ(front->RimSize, c.size);
        EXPECT_EQ(front->Tire->KValue, c.k);
        for (int i : {0, 1}) {
            SCOPED_TRACE(i);
            const Transform* rimBone = model->rimsBone[i]->GetTransform();
            ExpectNear(rimBone->LocalScale(), {c.rimXY, c.rimXY, c.rimZ});
            EXPECT_NEAR(rimBone->LocalPosition().x, c.rimX, 1e-6f);
            ExpectNear(model->bone1_Tire[i]->GetTransform()->LocalScale(), {c.rimXY, c.rimXY, c.bone1Z});
            ExpectNear(model->bone3_Tire[i]->GetTransform()->LocalScale(), {c.bone3XY, c.bone3XY, c.bone3Z});
            ExpectNear(model->bone3_Tire[i]->GetTransform()->LocalPosition(), {c.bone3X, 0, 0});
            ExpectNear(model->bone5_Tire[i]->GetTransform()->LocalScale(), {1, 1, c.bone5Z});
        }
        EXPECT_EQ(model->rimsBone[2]->GetTransform()->LocalScale(), rearRim) << "the rear axle is left alone";
    }
}

// Two sidewalls plus the rim: 2 × 225 × 60 / 100 + 17 × 25.4 = 270 + 431.8 = 701.8 mm.
TEST_F(WheelDimensionsTest, TyreDiameter) {
    EXPECT_NEAR(WheelsBehaviour::GetTireDiameter(225, 60, 17), 701.8f, 1e-3f);
    EXPECT_NEAR(WheelsBehaviour::GetTireDiameter(245, 40, 19), 678.6f, 1e-3f);
    EXPECT_NEAR(WheelsBehaviour::GetTireDiameter(225, 90, 16), 811.4f, 1e-3f);
}

// The limit is half the rim width in mm plus 20, the same either way, so narrowing the rim can
// leave an offset outside it. At 6 J an offset of 100 is cut to 172.4 / 2 = 86.2.
TEST_F(WheelDimensionsTest, ARimWidthChangePullsTheOffsetIntoItsRange) {
    struct Case {
        float et, j, expectedEt;
    };
    const Case cases[] = {
        {100, 6, 86.2f},  // 6 J: ±(152.4 + 20) / 2
        {-100, 6, -86.2f},
        {50, 6, 50},       // inside: unchanged
        {120, 8, 111.6f},  // 8 J: ±111.6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.et);
        // Written straight to the profile, so a value out of range stays there until the rim width
        // changes. It also moves nothing, which is why the tyre's position is checked just for the
        // cases that get clamped.
        front->ETValue = c.et;
        model->ChangeFrontWheelJValue(c.j);
        EXPECT_NEAR(front->ETValue, c.expectedEt, 1e-4f);
        const auto range = model->GetETValueForRange(true);
        EXPECT_NEAR(range[1], (c.j * 25.4f + 20) / 2, 1e-4f);
        if (c.expectedEt != c.et) {  // the offset operation placed the tyre: factory offset 45 − offset
            EXPECT_NEAR(model->tires[0]->GetTransform()->LocalPosition().x, (45 - c.expectedEt) * 0.001f, 1e-6f);
        }
    }
}

// The camber change is -8 / 35 of the steering angle, so 10 degrees give -2.2857. It adds to the
// set camber of 2, which must survive the steering. The second wheel of an axle is mounted turned
// by 180 degrees, so its expected angles carry that half turn and the opposite signs.
TEST_F(WheelDimensionsTest, SteeringAddsItsCamberChange) {
    struct Case {
        int turn;
        float dValue;
    };
    const Case cases[] = {{35, -8}, {-35, 8}, {10, -2.2857144f}, {0, 0}};
    model->ChangeFrontWheelDipAngle(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        model->ChangeFrontWheelTurnAngle(c.turn);
        EXPECT_NEAR(front->DipAngleDValue, c.dValue, 1e-6f);
        const auto t = static_cast<float>(c.turn);
        const Quaternion left = Quaternion::Euler(0, t, c.dValue - 2),
                         right = Quaternion::Euler(0, t + 180, 180 - 2 - c.dValue);
        ExpectSameRotation(model->wheels[0]->GetTransform()->LocalRotation(), left);
        ExpectSameRotation(model->wheels[1]->GetTransform()->LocalRotation(), right);
    }
    // The rear has the same mirroring without a steering part: 180 − (-1.5) = 181.5 for the second
    // wheel.
    model->ChangeRearWheelDipAngle(-1.5f);
    ExpectSameRotation(model->wheels[2]->GetTransform()->LocalRotation(), Quaternion::Euler(0, 0, 1.5f));
    ExpectSameRotation(model->wheels[3]->GetTransform()->LocalRotation(), Quaternion::Euler(0, 180, 181.5f));
    EXPECT_EQ(rear->DipAngleDValue, 0.0f) << "no rear steering";
}

TEST_F(WheelDimensionsTest, SpacerAndOffsetPlaceRimRootTyreAndBone) {
    // Factory offset 45, the factory rim's marker 45: ET_DValue 0.
    ASSERT_NEAR(front->DefaultETValue, 45, 1e-3f);
    // The positions below hold with ET_DValue at 0, so the test stops here if the generated car
    // does not meet that.
    ASSERT_NEAR(front->ET_DValue, 0, 1e-3f);
    model->ChangeFrontWheelSpacing(15);
    model->ChangeFrontWheelETValue(30);
    ExpectNear(model->rims[0]->GetTransform()->LocalPosition(), {0.015f, 0, 0});
    // The tyre takes both changes at once: 15 mm less offset and a 15 mm spacer put it 30 mm out,
    // while the rim root moves by 15 mm.
    ExpectNear(model->tires[0]->GetTransform()->LocalPosition(), {(45 - 30 + 15) * 0.001f, 0, 0});
    EXPECT_NEAR(model->rimsBone[0]->GetTransform()->LocalPosition().z, 0.015f, 1e-6f);
}

// Spacer and offset move every wheel along its own axle, the same way on both sides of the car: a
// spacer and a smaller offset push the tyre and the rim outward, a larger offset draws them in.
TEST_F(WheelDimensionsTest, SpacerAndOffsetMoveBothWheelsOfAnAxleAlike) {
    // Each change is a value above the axle's factory setting: spacer 0, the factory wheel's offset.
    using Change = void (*)(WheelsBehaviour&, bool front, float above);
    // The lambdas capture nothing, so they convert to the plain function pointer and one table can
    // drive both operations. Spacers are set in whole millimetres, hence the cast.
    const Change spacer = [](WheelsBehaviour& m, bool front, float mm) {
        front ? m.ChangeFrontWheelSpacing(static_cast<int>(mm)) : m.ChangeRearWheelSpacing(static_cast<int>(mm));
    };
    const Change offset = [](WheelsBehaviour& m, bool front, float mm) {
        // Read from the factory wheel and not from the current profile, so that a change of 0
        // restores the factory offset whatever was set before.
        const float factory = (front ? CarHelper::FrontWheel() : CarHelper::RearWheel()).ETValue;
        front ? m.ChangeFrontWheelETValue(factory + mm) : m.ChangeRearWheelETValue(factory + mm);
    };
    const struct {
        const char* name;
        Change change;
        float above;
        float outwardMm;  // away from the car's centre line
    } cases[] = {
        {"spacer 20 mm", spacer, 20, 20},
        {"offset 20 below the factory's", offset, -20, 20},
        {"offset 15 above the factory's", offset, 15, -15},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(c.name) + ", wheel " + std::to_string(i));
            const bool front = i < 2;
            // Outward is +x on one side of the car and -x on the other. Multiplying by this sign
            // makes outward positive for all four wheels.
            const float side = model->wheels[i]->GetTransform()->Position().x < 0 ? -1.0f : 1.0f;
            const float tyre = model->tires[i]->GetTransform()->Position().x;
            const float rim = model->rimsBone[i]->GetTransform()->Position().x;
            c.change(*model, front, c.above);
            EXPECT_NEAR((model->tires[i]->GetTransform()->Position().x - tyre) * side * 1000, c.outwardMm, 0.01f);
            EXPECT_NEAR((model->rimsBone[i]->GetTransform()->Position().x - rim) * side * 1000, c.outwardMm, 0.01f);
            // Wheels of an axle share one setter. Without this return to the factory value the
            // second wheel would already be moved when its starting position is read, and would
            // show a change of 0.
            c.change(*model, front, 0);
        }
    }
}

// --- fitment ranges

Configs::WheelConfig WheelOf(int size, float j, float k, float b, float tread = 0) {
    Configs::WheelConfig w;
    w.RimSize = size;
    w.JValue = j;
    // The tyre is held by a shared pointer, so every wheel gets a new one. An aspect changed
    // through one case's wheel then cannot show up in another's.
    w.Tire = std::make_shared<Configs::TireConfig>();
    w.Tire->KValue = k;
    w.Tire->BValue = b;
    w.Tire->TreadThickness = tread;
    return w;
}

// The rim width gives the nominal tyre width, and the aspect decides how many 10 mm steps are
// allowed each way. For 8.5 J at aspect 45 that is 245 − 40 = 205 up to 245 + 20 = 265. With no
// steps both limits are 245, so a request of 240 is raised to it.
TEST_F(WheelDimensionsTest, WidthRangeNarrowsByRimWidthAndAspect) {
    struct Case {
        float j, k, b, request, result;
    };
    const Case cases[] = {
        {8.5f, 245, 45, 200, 205},     // nominal 245, 4 steps below; the sidewall rule gives only 85
        {8.5f, 245, 45, 300, 265},     // 2 steps above
        {8.5f, 245, 47.5f, 240, 245},  // an aspect off the table: no steps
        {9.5f, 275, 30, 240, 240},     // nominal 275, 4 steps below: 235
        {7, 215, 80, 400, 255},        // nominal 215, 4 steps above
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The range calls keep their limits in the object, so a new one per case stops limits
        // carrying over.
        WheelsBehaviour fresh;
        EXPECT_EQ(fresh.GetKValueForRange(c.request, WheelOf(18, c.j, c.k, c.b)), c.result);
    }
}

TEST_F(WheelDimensionsTest, AspectAndRimWidthRanges) {
    struct Case {
        float k, b, tread, request, result;
    };
    // The lowest aspect leaves 35 mm of sidewall plus the tread: 35 / 235 is just under 15 %, 35 /
    // 135 needs 30 after rounding up to a step of 5. The result never goes below 25 here.
    const Case aspects[] = {
        {235, 45, 0, 20, 25},   // 35 mm of sidewall needs 15: the floor 25 holds
        {135, 45, 0, 25, 30},   // 35 / 135 = 25.9 % rounds up to 30
        {225, 45, 10, 20, 25},  // 45 / 225 = exactly 20 %
        {175, 60, 0, 10, 25},
    };
    for (const Case& c : aspects) {
        SCOPED_TRACE(c.k);
        WheelsBehaviour fresh;
        EXPECT_EQ(fresh.GetBValueForRange(c.request, WheelOf(17, 8, c.k, c.b, c.tread)), c.result);
    }
    struct JCase {
        float j, k, b, request, result;
    };
    // The nominal rim width comes from the tyre width and not from the rim's own J, in steps of
    // 0.5. In the third row 245 gives 8.5 although the rim is 9 J, so one step down is 8.
    const JCase widths[] = {
        {8.5f, 245, 45, 6, 7.5f},  // nominal 8.5, 2 steps below
        {8.5f, 245, 45, 11, 10},   // 3 steps above
        {9, 245, 47.5f, 7, 8},     // off the table: one step each way
        {10, 270, 90, 4, 6.25f},   // a width ending in 0 keeps the formula's 8.25 J
    };
    for (const JCase& c : widths) {
        SCOPED_TRACE(c.request);
        WheelsBehaviour fresh;
        EXPECT_EQ(fresh.GetJValueForRange(c.request, WheelOf(17, c.j, c.k, c.b)), c.result);
    }
}

// One inch of rim is traded for 5 points of aspect: 225/45 R17 is 634.3 mm, 225/50 R16 is 631.4 mm
// and 225/40 R18 is 637.2 mm. If the aspect cannot follow, the current size is returned.
TEST_F(WheelDimensionsTest, RimSizeStepsKeepTheOuterDiameterInRange) {
    struct Case {
        const char* what;
        float k, b, minAspect;
        int size;
        float request, result, aspectAfter;
    };
    const Case cases[] = {
        {"smaller, aspect rises", 225, 45, 25, 17, 16, 16, 50},
        {"larger, aspect falls", 225, 45, 25, 17, 18, 18, 40},
        {"same size", 225, 45, 25, 17, 17, 17, 45},
        {"smaller at the highest aspect: refused", 225, 90, 25, 17, 16, 17, 90},
        {"larger at the lowest aspect: refused", 225, 25, 25, 17, 18, 17, 25},
        {"larger below the sidewall minimum of 30 for a width of 135: refused", 135, 30, 25, 15, 16, 15, 30},
        {"a refusal still raises an aspect below the minimum", 225, 25, 30, 17, 18, 17, 30},
        {"a refusal still lowers an aspect above the highest", 225, 95, 25, 17, 16, 17, 90},
        {"beyond the largest size: refused", 225, 45, 25, 35, 36, 35, 45},
        {"below the smallest size: refused", 225, 45, 25, 12, 11, 12, 45},
        {"no width: refused", 0, 45, 25, 17, 16, 17, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WheelsBehaviour fresh;
        // Sets the lowest aspect directly, without a call to GetBValueForRange first.
        fresh.bValueMin = c.minAspect;
        Configs::WheelConfig w = WheelOf(c.size, 8, c.k, c.b);
        EXPECT_EQ(fresh.GetWheelSizeForRange(c.request, w), c.result);
        // The call writes the new aspect into the tyre but hands the size back as its result, so a
        // caller has to apply that result for the two to match.
        EXPECT_EQ(w.Tire->BValue, c.aspectAfter);
        EXPECT_EQ(w.RimSize, c.size) << "the size itself is the caller's to apply";
    }
}

// The minimum width divides by the aspect and the minimum aspect by the width. With a 0 there, a
// request below the current value returns the current one, even though 200 is above the limit of
// 135, and the stored limits stay at ordinary values.
TEST_F(WheelDimensionsTest, RangesRefuseInputsThatWouldDivideByZero) {
    WheelsBehaviour fresh;
    EXPECT_EQ(fresh.GetKValueForRange(200, WheelOf(17, 8, 225, 0)), 225) << "no aspect: a narrower width is refused";
    EXPECT_EQ(fresh.k_ValueMin, 135);
    EXPECT_EQ(fresh.GetBValueForRange(30, WheelOf(17, 8, 0, 45)), 45) << "no width: a lower aspect is refused";
    EXPECT_EQ(fresh.bValueMin, 25);
}

}  // namespace
