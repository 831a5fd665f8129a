// Rim and tyre dimensions against the reference wheel, and the fitment ranges.
#include <cmath>

#include "Helper/CarHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "engine/Transform.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kRimSizeReference = 466.8f;       // 17 × 25.4 + 35
constexpr float kRimWidthReference = 197.8f;      // 7 × 25.4 + 20: the rim model
constexpr float kTyreRimWidthReference = 223.2f;  // 8 × 25.4 + 20: the tyre model
constexpr float kTyreWidthReference = 225;

// Scale of the rim model for a size in inches: 17 gives 1, and 18 gives 492.2 / 466.8, about
// 1.054.
float RimSizeFactor(float size) { return (size * 25.4f + 35) / kRimSizeReference; }

// Reads the scale, lets the callback edit it and writes it back, so axes the callback does not
// touch keep their values. A null node is ignored.
void SetScale(SceneObject* node, auto change) {
    if (!node) return;
    Vector3 s = node->GetTransform()->LocalScale();
    change(s);
    node->GetTransform()->SetLocalScale(s);
}
void SetPosition(SceneObject* node, auto change) {
    if (!node) return;
    Vector3 p = node->GetTransform()->LocalPosition();
    change(p);
    node->GetTransform()->SetLocalPosition(p);
}

// Clamped to [lo, hi]; lo wins when the bounds cross.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : std::min(v, hi); }

// The lowest aspect, a multiple of 5, whose sidewall reaches tread thickness + 35 mm; K above 0.
float MinimumAspect(const Configs::WheelConfig& wheel) {
    const double k = wheel.Tire->KValue, t = wheel.Tire->TreadThickness;
    // With K 225 and a tread of 10, 45 / 225 is 20 percent, exactly four steps of 5, so the result
    // is 20. The 1e-9 stops rounding noise just above a whole step from pushing the result up to
    // 25.
    return static_cast<float>(std::ceil((t + 35) / k * 100 / 5 - 1e-9) * 5);
}

}  // namespace

// Rim size is in inches, KValue in millimetres and BValue a percentage of KValue; the sidewall
// counts twice. For 225, 45 and 17: 431.8 + 202.5 = 634.3 mm.
float WheelsBehaviour::GetTireDiameter(float KValue, float BValue, float RimSize) {
    return RimSize * 25.4f + 2 * KValue * BValue / 100;
}

// --- rim size, width, offset, spacer, spokes

void WheelsBehaviour::ChangeFrontWheelSize(int size) { ChangeWheelSize(true, size); }
void WheelsBehaviour::ChangeRearWheelSize(int size) { ChangeWheelSize(false, size); }

// Scales the rim and the inner tyre bone together. The scale is also kept in bone3_DValueX,
// because ChangeTireBValue divides by it; the bone3_Tire scale itself is not recomputed until that
// method runs.
void WheelsBehaviour::ChangeWheelSize(bool front, int size) {
    Record(front).RimSize = size;
    const float s = RimSizeFactor(static_cast<float>(size));
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end; ++i) {
        if (i < static_cast<int>(bone3_DValueX.size())) bone3_DValueX[i] = s;
        if (i < static_cast<int>(bone1_Tire.size())) SetScale(bone1_Tire[i].Get(), [s](Vector3& v) { v.x = v.y = s; });
        SetScale(rimsBone[i].Get(), [s](Vector3& v) { v.x = v.y = s; });
        // Shifts the rim bone along x as it grows: 0.00778 at size 17, about 0.00349 at size 18.
        SetPosition(rimsBone[i].Get(), [s](Vector3& v) { v.x = (s - 1) * -0.0788f - 0.007778824f; });
        // On split rims the sub node has its width along x, so its diameter is y and z, whereas
        // the rim bone uses x and y.
        if (IsSplit[front ? 0 : 1]) SetScale(rimsSub[i].Get(), [s](Vector3& v) { v.y = v.z = s; });
    }
    ChangeWheelHeight();
}

void WheelsBehaviour::ChangeFrontWheelJValue(float J) { ChangeWheelJValue(true, J); }
void WheelsBehaviour::ChangeRearWheelJValue(float J) { ChangeWheelJValue(false, J); }

void WheelsBehaviour::ChangeWheelJValue(bool front, float J) {
    Configs::WheelConfig& record = Record(front);
    record.JValue = J;
    const float w = J * 25.4f + 20;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end; ++i) {
        if (i < static_cast<int>(bone3_DValueZ.size())) {
            bone3_DValueZ[i] = w / kTyreRimWidthReference;
            const float z = bone3_DValueZ[i];
            SetScale(bone1_Tire[i].Get(), [z](Vector3& v) { v.z = z; });
            // Divides the rim width scale back out, so the product of the two tyre scales is
            // KValue / 225 whatever J is. ChangeTireKValue uses the same formula with the stored
            // factor.
            const float k = record.Tire->KValue / kTyreWidthReference / z;
            SetScale(bone3_Tire[i].Get(), [k](Vector3& v) { v.z = k; });
        }
        if (IsSplit[front ? 0 : 1])
            SetScale(rimsSub[i].Get(), [w](Vector3& v) { v.x = w / kRimWidthReference; });
        else
            SetScale(rimsBone[i].Get(), [w](Vector3& v) { v.z = w / kRimWidthReference; });
    }
    // The allowed offset depends on the new width, so an ETValue now outside it is pulled to the
    // nearer limit. JValue must already be stored, because the range is computed from the record.
    const auto [lo, hi] = GetETValueForRange(front);
    if (record.ETValue > hi)
        ChangeWheelETValue(front, hi);
    else if (record.ETValue < lo)
        ChangeWheelETValue(front, lo);
}

// Half the overall rim width either way: J 8 gives -111.6 to 111.6.
std::array<float, 2> WheelsBehaviour::GetETValueForRange(bool frontWheel) const {
    const float half = (Record(frontWheel).JValue * 25.4f + 20) / 2;
    return {-half, half};
}

void WheelsBehaviour::ChangeFrontWheelETValue(float ET) { ChangeWheelETValue(true, ET); }
void WheelsBehaviour::ChangeRearWheelETValue(float ET) { ChangeWheelETValue(false, ET); }

// Places rim and tyre sideways relative to the factory offset, turning millimetres into scene
// units with 0.001. With factory 45, ET 35, spacing 5 and ET_DValue 0, the rim moves 0.010 and the
// tyre 0.015.
void WheelsBehaviour::ChangeWheelETValue(bool front, float ET) {
    Configs::WheelConfig& record = Record(front);
    record.ETValue = ET;
    const float e0 = Factory(front).ETValue;
    const float d = (e0 - ET - record.ET_DValue) * 0.001f;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end; ++i) {
        if (IsSplit[front ? 0 : 1])
            SetPosition(rimsSub[i].Get(), [d](Vector3& v) { v.x = d; });
        else
            SetPosition(rimsBone[i].Get(), [d](Vector3& v) { v.z = d; });
        if (SceneObject* tire = tires[i].Get())
            tire->GetTransform()->SetLocalPosition({(e0 - ET + record.Spacing) * 0.001f, 0, 0});
    }
    ChangeWheelShadow(front);
    ChangeWheelHeight();
}

void WheelsBehaviour::ChangeFrontWheelSpacing(int spacing) { ChangeWheelSpacing(true, spacing); }
void WheelsBehaviour::ChangeRearWheelSpacing(int spacing) { ChangeWheelSpacing(false, spacing); }

// The tyre takes the spacing directly, while the rim takes it on its rims node, on top of the
// offset ChangeWheelETValue put on the inner node. ET_DValue is subtracted there and added here,
// so both amounts sum to the tyre's offset.
void WheelsBehaviour::ChangeWheelSpacing(bool front, int spacing) {
    Configs::WheelConfig& record = Record(front);
    record.Spacing = spacing;
    const float e0 = Factory(front).ETValue;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end; ++i) {
        if (SceneObject* tire = tires[i].Get())
            tire->GetTransform()->SetLocalPosition({(e0 - record.ETValue + spacing) * 0.001f, 0, 0});
        if (SceneObject* rim = rims[i].Get())
            rim->GetTransform()->SetLocalPosition({(record.ET_DValue + spacing) * 0.001f, 0, 0});
    }
    ChangeWheelShadow(front);
    ChangeWheelHeight();
}

// Writes the same z position of rimsBone that ChangeWheelETValue sets for rims that are not split,
// so there the later call wins.
void WheelsBehaviour::ChangeWheelSpokes(float value, bool isFrontWheel) {
    Record(isFrontWheel).SpokeValue = value;
    const Span axle = Axle(isFrontWheel);
    for (int i = axle.first; i < axle.end; ++i)
        SetPosition(rimsBone[i].Get(), [value](Vector3& v) { v.z = -value * 0.001f; });
}

// Uses the bare rim width without the extra 20 mm and shifts it by the default offset. J 8 with a
// default of 40 gives -141.6 to 61.6.
std::array<float, 2> WheelsBehaviour::GetSpokeValueForRange(bool frontWheel) const {
    const Configs::WheelConfig& record = Record(frontWheel);
    const float half = record.JValue * 25.4f / 2;
    return {-half - record.DefaultETValue, half - record.DefaultETValue};
}

// --- camber and steering

void WheelsBehaviour::ChangeFrontWheelDipAngle(float dipAngle) {
    Configs::WheelConfig& record = *frontWheel;
    record.DipAngle = dipAngle;
    const auto turn = static_cast<float>(record.TurnAngle);
    if (wheelsCount > 0) wheels[0]->GetTransform()->SetLocalEulerAngles({0, turn, record.DipAngleDValue - dipAngle});
    if (wheelsCount > 1)
        wheels[1]->GetTransform()->SetLocalEulerAngles({0, turn + 180, 180 - dipAngle - record.DipAngleDValue});
    ChangeWheelShadow(true);
    ChangeWheelHeight();
}

void WheelsBehaviour::ChangeRearWheelDipAngle(float dipAngle) {
    rearWheel->DipAngle = dipAngle;
    // Rear wheels start at index 2, and odd indices are the ones turned by 180 degrees. There is
    // no steering term here.
    for (int i = 2; i < wheelsCount; ++i)
        wheels[i]->GetTransform()->SetLocalEulerAngles(i % 2 ? Vector3{0, 180, 180 - dipAngle}
                                                             : Vector3{0, 0, -dipAngle});
    ChangeWheelShadow(false);
    ChangeWheelHeight();
}

void WheelsBehaviour::ChangeFrontWheelTurnAngle(int turnAngle) {
    Configs::WheelConfig& record = *frontWheel;
    record.TurnAngle = turnAngle;
    // Steering adds a tilt of opposite sign on the two wheels. Turning 35 gives -8, so with a
    // DipAngle of 2 the z angles are -10 and 186. The cast comes before the division to keep the
    // fraction: turning 10 gives about -2.29.
    record.DipAngleDValue = static_cast<float>(-8 * turnAngle) / 35;
    const auto turn = static_cast<float>(turnAngle);
    if (wheelsCount > 0)
        wheels[0]->GetTransform()->SetLocalEulerAngles({0, turn, record.DipAngleDValue - record.DipAngle});
    if (wheelsCount > 1)
        wheels[1]->GetTransform()->SetLocalEulerAngles({0, turn + 180, 180 - record.DipAngle - record.DipAngleDValue});
    ChangeWheelHeight();
    ChangeFrontTireSurfaceShadow();
}

// --- tyre width and aspect

void WheelsBehaviour::ChangeFrontTireKValue(float KValue) { ChangeTireKValue(true, KValue); }
void WheelsBehaviour::ChangeRearTireKValue(float KValue) { ChangeTireKValue(false, KValue); }

void WheelsBehaviour::ChangeTireKValue(bool front, float KValue) {
    Configs::WheelConfig& record = Record(front);
    record.Tire->KValue = KValue;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end && i < static_cast<int>(bone3_Tire.size()); ++i) {
        const float z = KValue / kTyreWidthReference / bone3_DValueZ[i];
        SetScale(bone3_Tire[i].Get(), [z](Vector3& v) { v.z = z; });
    }
    // The aspect is a percentage of the width, so a new width also changes the diameter even
    // though BValue stays the same: at 45 on a 17 rim, going from 225 to 245 raises it from 634.3
    // to 652.3. This call also updates the wheel height.
    ChangeTireBValue(front, record.Tire->BValue);
    ChangeWheelShadow(front);
}

void WheelsBehaviour::ChangeFrontTireBValue(float BValue) { ChangeTireBValue(true, BValue); }
void WheelsBehaviour::ChangeRearTireBValue(float BValue) { ChangeTireBValue(false, BValue); }

// Sets the tyre's outer size from width, aspect and rim size, as a ratio to the standard wheel's
// diameter. KValue and RimSize must therefore be stored before this runs.
void WheelsBehaviour::ChangeTireBValue(bool front, float BValue) {
    Configs::WheelConfig& record = Record(front);
    record.Tire->BValue = BValue;
    const float r = GetTireDiameter(record.Tire->KValue, BValue, static_cast<float>(record.RimSize)) /
                    StandardWheel->Tire->Diameter;
    // Linear in the aspect: 20 gives 0.1 and 55 gives 1.05.
    const float sidewall = (BValue - 20) * 0.027142856f + 0.1f;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end && i < static_cast<int>(bone3_Tire.size()); ++i) {
        // The inner tyre bone already carries the rim scale, so it is divided out here. When the
        // diameter ratio equals the rim scale, q is 1 and the bone sits at its base position of
        // -0.02130728.
        const float q = r / bone3_DValueX[i];
        SetScale(bone3_Tire[i].Get(), [q](Vector3& v) { v.x = v.y = q; });
        if (SceneObject* bone = bone3_Tire[i].Get())
            bone->GetTransform()->SetLocalPosition({(q - 1) * -0.25215f - 0.02130728f, 0, 0});
        if (SceneObject* bone = bone5_Tire[i].Get()) bone->GetTransform()->SetLocalScale({1, 1, sidewall});
    }
    ChangeWheelHeight();
}

// --- fitment ranges

float WheelsBehaviour::GetFitKValueForJValue(const Configs::WheelConfig& wheel) {
    const float j = wheel.JValue;
    // The nominal tyre width rises 10 mm per half inch of rim: 8 gives 235, 9 gives 255 and 10
    // gives 305. The two lines do not meet, so 9.5 has its own value of 275.
    return j < 9.5f ? 20 * (j - 9) + 255 : j == 9.5f ? 275 : 20 * (j - 10) + 305;
}

// Returns how many 10 mm steps the width may go below and above nominal, in that order. An aspect
// outside the table gives no steps, so both limits start from the nominal width.
std::array<int, 2> WheelsBehaviour::GetKValueRangeForBvalue(int BValue) {
    if (BValue % 5 != 0 || BValue < 25 || BValue > 90) return {0, 0};
    if (BValue <= 40) return {4, 1};
    if (BValue <= 55) return {4, 2};
    if (BValue <= 65) return {4, 3};
    return {4, 4};
}

// Nominal rim width for a tyre width, roughly the reverse of GetFitKValueForJValue: 235 gives 8,
// 265 to 285 share 9.5, and both 295 and 305 give 10.
float WheelsBehaviour::GetFitJValueForKValue(const Configs::WheelConfig& wheel) {
    const float k = wheel.Tire->KValue;
    if (k < 265) return (k - 255) / 10 * 0.5f + 9;
    if (k == 285 || k == 265 || k == 275) return 9.5f;
    if (k == 295) return 10;
    return (k - 305) / 10 * 0.5f + 10;
}

// Steps of half an inch below and above nominal. Unlike the width table, an aspect outside it
// still allows one step each way.
std::array<int, 2> WheelsBehaviour::GetJValueRangeForBvalue(int BValue) {
    if (BValue % 5 != 0 || BValue < 25 || BValue > 90) return {1, 1};
    if (BValue <= 30) return {0, 1};
    if (BValue <= 40) return {1, 2};
    if (BValue == 45) return {2, 3};
    if (BValue <= 55) return {3, 4};
    return {4, 4};
}

// Limits a requested width. Just the bound in the direction of the change is recomputed; the other
// keeps its value from an earlier call. For J 8, aspect 45 and a tread of 8, going down stops at
// 195 (the floor from the sidewall is 105), and going up stops at 255.
float WheelsBehaviour::GetKValueForRange(float KValue, const Configs::WheelConfig& wheel) {
    const float nominal = GetFitKValueForJValue(wheel);
    const std::array<int, 2> steps = GetKValueRangeForBvalue(static_cast<int>(wheel.Tire->BValue));
    if (KValue < wheel.Tire->KValue) {
        if (wheel.Tire->BValue <= 0) return wheel.Tire->KValue;  // no sidewall to keep: refused
        // Finds the width whose sidewall is about tread thickness + 35 mm, in tens; the + 5 below
        // puts it on a width ending in 5.
        const float n = std::nearbyint((wheel.Tire->TreadThickness + 35) / (wheel.Tire->BValue / 100) / 10);
        k_ValueMin = std::max({n * 10 + 5, nominal - 10.0f * static_cast<float>(steps[0]), 135.0f});
    } else {
        k_ValueMax = std::min(375.0f, std::max(k_ValueMin, nominal + 10.0f * static_cast<float>(steps[1])));
    }
    return Clamp(KValue, k_ValueMin, k_ValueMax);
}

// The lower bound is refreshed when the aspect goes down, and never falls below 25: with K 225 and
// a tread of 10 the sidewall would allow 20, but 25 holds.
float WheelsBehaviour::GetBValueForRange(float BValue, const Configs::WheelConfig& wheel) {
    if (BValue < wheel.Tire->BValue) {
        if (wheel.Tire->KValue <= 0) return wheel.Tire->BValue;  // no width: refused
        bValueMin = std::max(25.0f, MinimumAspect(wheel));
    }
    return Clamp(BValue, bValueMin, bValueMax);
}

// Same one-sided update as for the tyre width. For K 235 and aspect 45 the nominal is 8, so the
// range runs from 7 to 9.5, within overall limits of 4 and 13.5.
float WheelsBehaviour::GetJValueForRange(float JValue, const Configs::WheelConfig& wheel) {
    const float nominal = GetFitJValueForKValue(wheel);
    const std::array<int, 2> steps = GetJValueRangeForBvalue(static_cast<int>(wheel.Tire->BValue));
    if (JValue < wheel.JValue)
        jValueMin = std::max(4.0f, nominal - 0.5f * static_cast<float>(steps[0]));
    else
        jValueMax = std::min(13.5f, nominal + 0.5f * static_cast<float>(steps[1]));
    return Clamp(JValue, jValueMin, jValueMax);
}

// Trades rim size against sidewall to keep the diameter close: going from 17 to 18 with 225 takes
// the aspect from 45 to 40, and 634.3 becomes 637.2 mm. The new aspect is written to the wheel,
// but the size is just returned, so the caller has to apply both to the model.
float WheelsBehaviour::GetWheelSizeForRange(float size, Configs::WheelConfig& wheel) {
    const auto current = static_cast<float>(wheel.RimSize);
    if (wheel.Tire->KValue <= 0) return current;  // no width: refused
    // The floor is worked out for this wheel without changing bValueMin.
    const float c = std::max(bValueMin, MinimumAspect(wheel));
    float b = wheel.Tire->BValue;
    bool accepted = true;
    if (size < current) {
        // A smaller rim needs a taller sidewall, so the step is refused when the aspect has no
        // room left below its maximum.
        accepted = b + 5 <= bValueMax && size >= sizeMin;
        if (accepted) b += 5;
    } else if (size > current) {
        accepted = size <= sizeMax && b - 5 >= c;
        if (accepted) b -= 5;
    }
    // A refused step still brings the aspect into its range.
    wheel.Tire->BValue = Clamp(b, c, bValueMax);
    return accepted ? Clamp(size, sizeMin, sizeMax) : current;
}
