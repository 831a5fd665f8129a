// Ride height and body pose, brake discs and calipers, shadows, the driving animation and the
// lettering position.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Helper/CarHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Helper/WheelsBehaviourNodes.h"
#include "engine/Transform.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegPerRad = 57.29578f;
constexpr float kRadPerDeg = 0.017453292f;

// Clamped to [lo, hi]; lo wins when the bounds cross.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : std::min(v, hi); }

// Axle tyre diameter in mm.
float Diameter(const Configs::WheelConfig& w) {
    return WheelsBehaviour::GetTireDiameter(w.Tire->KValue, w.Tire->BValue, static_cast<float>(w.RimSize));
}

// An endless linear tween whose setter receives the turns made so far (loops plus the fraction of the
// current one), so that every loop adds the same change again.
// An endless linear tween whose loops add up: apply receives the loops played so far, fraction
// included, counted from the time played, so frames longer than a loop lose none.
engine::Tween Endless(float seconds, float timeScale, std::function<void(float)> apply) {
    return engine::Tweens::To(0.0f, 1.0f, seconds, std::move(apply))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTimeScale(timeScale);
}

}  // namespace

// --- wheel and body height

void WheelsBehaviour::ChangeWheelHeight() {
    // The front left and rear left tyres, at indices 0 and 2, stand for their axles, so both must
    // exist; the count is tested before they are indexed.
    if (!frontWheel || !rearWheel || !wheel || wheelsCount < 3 || !tires[0] || !tires[2]) return;
    const float y0 = wheel->GetTransform()->LocalPosition().y;
    const float xf = tires[0]->GetTransform()->LocalPosition().x, xr = tires[2]->GetTransform()->LocalPosition().x;
    // Half the diameter in metres, hence 0.0005: a 700 mm tyre gives a radius of 0.35 m.
    const float rf = Diameter(*frontWheel) * 0.0005f, rr = Diameter(*rearWheel) * 0.0005f;
    const float cf = frontWheel->DipAngle, cr = rearWheel->DipAngle, t = frontWheel->DipAngleDValue;
    const auto setY = [](SceneObject* point, float y) {
        Vector3 p = point->GetTransform()->LocalPosition();
        p.y = y;
        point->GetTransform()->SetLocalPosition(p);
    };
    // The tyre's sideways offset turns camber into height, so the hub sits above or below the
    // plain radius. With a camber of -2 degrees, no left-right difference and an offset of 0.1 m,
    // the term is sin(2°) × 0.1, which lowers the point by about 3.5 mm. The difference enters
    // with opposite signs on the two sides.
    setY(wheels[0].Get(), rf - std::sin((t - cf) / kDegPerRad) * xf - y0);
    setY(wheels[1].Get(), rf - std::sin((-cf - t) / kDegPerRad) * xf - y0);
    for (int i = 2; i < wheelsCount; ++i) setY(wheels[i].Get(), rr - std::sin(cr / -kDegPerRad) * xr - y0);
    // How far the axle's hub height differs from the factory radius, leaving out the left-right
    // camber difference. A 720 mm tyre without camber on a car made for 0.70 m gives +0.01 m.
    const float hf = rf - std::sin(cf / -kDegPerRad) * xf - originPhiForFrontWheel / 2;
    const float hr = rr - std::sin(cr / -kDegPerRad) * xr - originPhiForRearWheel / 2;
    bodyHeightForWheel = (hf + hr) / 2;
    // Without a wheel base there is no pitch to compute: the last one stays.
    if (wheelsSpacing > 0) bodyDipForWheel = std::atan2(hr - hf, wheelsSpacing * 0.01f) * kDegPerRad;
    ApplyBodyPose();
}

// Turns the two ride-height changes into pitch and lift of the body. It stores only its own share
// of the pose; ApplyBodyPose adds the share from the wheels.
void WheelsBehaviour::ChangeShockHeight() {
    if (!frontWheel || !rearWheel) return;
    const float hF = frontWheel->ShockHeight, hR = rearWheel->ShockHeight;
    // Both arguments are centimetres, so no conversion is needed: a rear 5 cm higher over a 270 cm
    // wheel base gives about 1.06 degrees. Without a wheel base the last pitch stays.
    if (wheelsSpacing > 0) bodyDipForShock = std::atan2(hR - hF, wheelsSpacing) * kDegPerRad;
    // The lower value plus half the gap is the mean of both: -2 and -4 cm give -4 + 1 = -3 cm,
    // stored as -0.03 m.
    bodyHeightForShock = (std::min(hF, hR) + std::abs((hR - hF) / 2)) * 0.01f;
    ApplyBodyPose();
}

// Wheel size and ride height each keep their own height and pitch and are summed here, so changing
// one does not lose the other. The pose is set outright, which makes repeated calls harmless. The
// shadow is refreshed even without a body node, since it works from the records.
void WheelsBehaviour::ApplyBodyPose() {
    if (SceneObject* body = carbody.Get()) {
        body->GetTransform()->SetLocalPosition({0, bodyHeightForWheel + bodyHeightForShock, 0});
        body->GetTransform()->SetLocalEulerAngles({bodyDipForShock + bodyDipForWheel, 0, 0});
    }
    ChangeBodyShadowAlpha();
}

// --- brakes

void WheelsBehaviour::ChangeFrontBrake(float value) { ChangeBrake(true, value); }
void WheelsBehaviour::ChangeRearBrake(float value) { ChangeBrake(false, value); }

void WheelsBehaviour::ChangeBrake(bool front, float value) {
    if (value <= 0) return;  // no disc to size: the current one stays
    Record(front).BrakeDisc->Size = value;
    // Reduces to value / initDiscDiameter: 330 mm against 300 mm gives 1.1. The disc's x scale
    // stays 1, so it grows in diameter but not in thickness.
    const float f = (value - initDiscDiameter) / initDiscDiameter + 1;
    // Half the disc diameter less the factory caliper offset, in metres, so the caliper follows
    // the disc's edge: 330 mm with an offset of 130 mm gives 0.035 m.
    const float y = (value / 2 - Factory(front).CaliperD_Value) * 0.001f;
    const Span axle = Axle(front);
    for (int i = axle.first; i < axle.end && i < static_cast<int>(brakeDisc.size()); ++i) {
        if (SceneObject* disc = brakeDisc[i].Get()) disc->GetTransform()->SetLocalScale({1, f, f});
        if (SceneObject* caliper = brakeCaliper[i].Get()) caliper->GetTransform()->SetLocalPosition({0, y, 0});
    }
}

// --- tyre contact shadows

void WheelsBehaviour::ChangeFrontTireSurfaceShadow() { ChangeTireSurfaceShadow(true); }
void WheelsBehaviour::ChangeRearTireSurfaceShadow() { ChangeTireSurfaceShadow(false); }

// Measures the first wheel of the axle against a body part and gives the resulting shading to the
// tread and sidewall materials of the whole axle. Any missing node leaves the materials as they
// are.
void WheelsBehaviour::ChangeTireSurfaceShadow(bool front) {
    const Span axle = Axle(front);
    const SceneObject* reference = (front ? x2_3_60 : x7_3_60).Get();
    if (axle.first >= axle.end || !reference || !(front ? frontWheel : rearWheel)) return;
    const Configs::WheelConfig& record = Record(front);
    const float k = record.Tire->KValue;
    const SceneObject* tire = tires[axle.first].Get();
    const SceneObject* surface =
        axle.first < static_cast<int>(tireSurfaces.size()) ? tireSurfaces[axle.first].Get() : nullptr;
    if (k <= 0 || !tire || !surface) return;  // without a width the offset has no scale: the current shading stays
    float o;
    // A turned front tyre reaches out by half its width times the cosine plus its radius times the
    // sine; s is already negative, so subtracting it adds. A 225 mm wide, 700 mm high tyre at 30
    // degrees reaches 0.097 + 0.175 = 0.272 m, against 0.1125 m straight. The sign of the turn
    // does not matter.
    if (front) {
        const float a = std::abs(static_cast<float>(record.TurnAngle));
        const float c = std::cos(-a * kRadPerDeg), s = std::sin(-a * kRadPerDeg);
        const float p = tire->GetTransform()->InverseTransformPoint(reference->GetTransform()->Position()).x;
        const float x = tire->GetTransform()->LocalPosition().x;
        o = k * 0.0005f * c - Diameter(record) * 0.0005f * s + x - p;
    } else {
        // Rear wheels have no turn angle here, so half the width added to the world position is
        // enough.
        o = surface->GetTransform()->Position().x + k * 0.0005f - reference->GetTransform()->Position().x;
    }
    // Sidewall brightness rises from black to about 0.235 over a narrow band: black when the tyre
    // edge is some 17.8 mm or more short of the reference, full from about 9.9 mm short and
    // beyond.
    const float g = (o + 0.01385761f) * 255;
    const float grey = g >= -1 ? (std::min(g, 1.0f) + 1) * 0.117647f : 0;
    // The gap between the reference and the top of a factory-sized tyre sets the occlusion: 0.045
    // m gives 1, and each further centimetre takes off 0.09. The factory diameter is used, not the
    // fitted one.
    const float v = (reference->GetTransform()->Position().y -
                     (surface->GetTransform()->Position().y + OriginPhi(front) / 2) - 0.045f) *
                        -9 +
                    1;
    const float strength = v >= 0.8f ? std::min(v, 1.0f) : 0.8f;
    // The offset is relative to the tyre width, so wide and narrow tyres shade alike. With a 225
    // mm tyre, an overhang of 0.1 m gives 0.075 / 0.225 × -0.75 = -0.25; the result is then held
    // between -0.75 and 0.025.
    float u = (o - horizontalCorrectionValue) / (k * 0.001f) * -0.75f;
    u = u >= -0.75f ? std::min(u, horizontalCorrectionValue) : -0.75f;
    for (int i = axle.first; i < axle.end && i < static_cast<int>(tireSurfaceMats.size()); ++i) {
        if (const auto& tread = tireSurfaceMats[i]) {
            tread->SetTextureOffset("_OcclusionMap2", {u, 0});
            tread->SetFloat("_OcclusionStrength2", strength);
        }
        if (const auto& sidewall = tireSidewallMats[i]) sidewall->SetColor({grey, grey, grey, 1});
    }
}

// Looks the two reference parts up again, for they may have been swapped, and falls back to the
// original ones where none is found. Both axles are then shaded anew against them.
void WheelsBehaviour::UpdateTireSurfaceShadow() {
    SceneObject* front = CarHelper::GetPartialById("x2_3_60", car.Get());
    SceneObject* rear = CarHelper::GetPartialById("x7_3_60", car.Get());
    x2_3_60 = front ? front : originX2_3_60.Get();
    x7_3_60 = rear ? rear : originX7_3_60.Get();
    ChangeFrontTireSurfaceShadow();
    ChangeRearTireSurfaceShadow();
}

// --- body shadows

void WheelsBehaviour::ReshapeShadow(std::initializer_list<int> shadowIndices,
                                    std::initializer_list<std::pair<int, float>> shifts, int axis) {
    // Each shift is added to the authored coordinate, not the current one, so repeated calls do
    // not pile up. Vertices that are not named keep their current place, which lets front and rear
    // reshape the same meshes independently.
    for (const int k : shadowIndices) {
        const auto& mesh = meshes[static_cast<size_t>(k)];
        const auto& authored = vertices[static_cast<size_t>(k)];
        std::vector<Vector3> current = mesh->Vertices();
        for (const auto& [index, shift] : shifts) {
            const auto at = static_cast<size_t>(index);
            if (at >= current.size() || at >= authored.size()) continue;  // a mesh without that vertex
            (axis == 0 ? current[at].x : current[at].y) = (axis == 0 ? authored[at].x : authored[at].y) + shift;
        }
        mesh->SetVertices(std::move(current));
    }
}

void WheelsBehaviour::ChangeFrontWheelShadow() { ChangeWheelShadow(true); }
void WheelsBehaviour::ChangeRearWheelShadow() { ChangeWheelShadow(false); }

// Widens or narrows the ground shadow at one axle by the distance the tyre's outer side has moved
// from the factory fitment. Positive means outward.
void WheelsBehaviour::ChangeWheelShadow(bool front) {
    if (meshes.size() < 4 || !meshes[0] || !meshes[2]) return;
    const Span axle = Axle(front);
    if (axle.first >= axle.end) return;
    const Configs::WheelConfig& record = Record(front);
    const Wheel& factory = Factory(front);
    // A smaller ET, a spacer and half of any added width each push the tyre out. ET 45 to 35, a 5
    // mm spacer and 225 to 245 mm give 10 + 5 + 10 = 25 mm, or 0.025 m.
    float a = ((factory.ETValue - record.ETValue) + static_cast<float>(record.Spacing) +
               (record.Tire->KValue - factory.KValue) * 0.5f) *
              0.001f;
    // Camber moves the tyre at ground level: a hub 0.35 m high at -3 degrees adds about 0.018 m.
    // The height is read from the scene, so ChangeWheelHeight has to run first after a change of
    // tyre size.
    if (record.DipAngle != 0)
        a += wheels[axle.first]->GetTransform()->Position().y * std::tan(record.DipAngle * -kRadPerDeg);
    // The two sides take opposite signs so the shadow grows symmetrically. At the front, four
    // vertices move only half as far, which tapers the change; at the rear all eight move fully.
    if (front)
        ReshapeShadow({0, 2}, {{14, a}, {16, a}, {10, a / 2}, {15, a / 2}, {6, -a}, {7, -a}, {5, -a / 2}, {8, -a / 2}},
                      0);
    else
        ReshapeShadow({0, 2}, {{24, a}, {25, a}, {31, a}, {32, a}, {26, -a}, {27, -a}, {28, -a}, {29, -a}}, 0);
}

// Picks the near or far shadow pair from the body's clearance, then sets strength and
// front-to-rear balance. It reads the records, not the body node's position.
void WheelsBehaviour::ChangeBodyShadowAlpha() {
    if (!car || !frontWheel || !rearWheel || shadows.size() < 4) return;
    // The factory ride height is in centimetres like the ride-height change; clearances are in mm.
    const float chassis = CarHelper::Setting() ? CarHelper::Setting()->Shock.ChassisHeight * 10 : 0;
    // Clearance in millimetres: chassis height, ride-height change and half the growth in tyre
    // diameter. With 150 mm, -2 cm and 720 mm tyres in place of 0.70 m ones, it is 150 - 20 + 10 =
    // 140.
    const float cf =
        chassis + frontWheel->ShockHeight * 10 + (Diameter(*frontWheel) - 1000 * originPhiForFrontWheel) / 2;
    const float cr = chassis + rearWheel->ShockHeight * 10 + (Diameter(*rearWheel) - 1000 * originPhiForRearWheel) / 2;
    const float m = std::min(cf, cr);
    const auto active = [this](size_t k) { return shadows[k] && shadows[k]->ActiveSelf(); };
    // Shadows 0 and 1 belong to a low car, 2 and 3 to a high one; each call shows one pair and
    // hides the other.
    const auto pair = [this](bool low) {
        for (size_t k = 0; k < 4; ++k)
            if (SceneObject* s = shadows[k].Get()) s->SetActive((k < 2) == low);
    };
    // Photograph mode goes over to the far pair above 120 mm instead of 200 and gives it a fixed,
    // faint opacity, so the calculations below are skipped.
    if (m > 120 && EnvironmentHelper::EnvironmentType == EnvironmentHelper::Type::Photograph) {
        pair(false);
        if (materials[3]) materials[3]->SetColor({0, 0, 0, 0.2f});
        return;
    }
    // The pair is switched only when the wrong one is showing; exactly 200 mm still counts as low.
    if (m <= 200 && (!active(0) || active(2))) pair(true);
    if (m > 200 && (active(0) || !active(2))) pair(false);
    // The height difference that counts as full tilt shrinks as the car rises, from 80 mm down to
    // 10. The lower bound also keeps the division by f from meeting zero.
    const float f = Clamp(110 - m, 10, 80);
    const float d = Clamp(cr - cf, -f, f);
    // Level gives a mask offset of 0.33, and full tilt either way 0 or 0.66. At a clearance of 60
    // mm f is 50, so a rear 25 mm higher gives 0.495.
    const float h = d / f * 0.33f + 0.33f;
    // Full strength up to 80 mm, half at 120 and none from 160; AR never lets it fall below 0.86.
    const float l = (m - 80) / -80 + 1;
    const float alpha =
        EnvironmentHelper::EnvironmentType == EnvironmentHelper::Type::AR ? Clamp(l, 0.86f, 1) : Clamp(l, 0, 1);
    if (const auto& mat = materials[1]) {
        mat->SetTextureOffset("_MaskMap", {0, h});
        mat->SetColor("_Tint", {0, 0, 0, alpha});
    }
    // The far shadow fades more slowly: opaque up to 192 mm, half at 296, gone at 400.
    if (const auto& mat = materials[3]) mat->SetColor({0, 0, 0, Clamp((400 - m) / 208, 0, 1)});
}

// Widens the body shadow by the sideways distance between the fitted part and the original, on top
// of a fixed 0.015 m margin. One part is measured and the result mirrored, so a part 0.02 m
// further out moves both sides by 0.035 m.
void WheelsBehaviour::ChangBodyShadowForLR() {
    if (meshes.size() < 4 || !meshes[1] || !meshes[3] || !originalParts[2]) return;
    const SceneObject* current = CarHelper::GetPartialById("x4_2_60", car.Get());
    const float a =
        current ? 0.015f + (current->GetTransform()->Position().x - originalParts[2]->GetTransform()->Position().x)
                : 0.015f;
    ReshapeShadow({1, 3}, {{17, a}, {20, a}, {9, -a}, {22, -a}}, 0);
}

void WheelsBehaviour::ChangBodyShadowForFront() {
    if (meshes.size() < 4 || !meshes[1] || !meshes[3] || !originalParts[0]) return;
    const float z0 = std::abs(originalParts[0]->GetTransform()->Position().z);
    const SceneObject* outline = CarHelper::GetPartialById("x1_2_60", car.Get());
    const SceneObject* bumper = CarHelper::GetPartialById("x12_1_60", car.Get());
    const auto reach = [z0](const SceneObject* part) { return std::abs(part->GetTransform()->Position().z) - z0; };
    // The part reaching furthest forward decides, relative to the original one; with only one
    // present that one counts, and with neither the authored shape returns.
    const float c = outline && bumper ? std::max(reach(outline), reach(bumper))
                    : outline         ? reach(outline)
                    : bumper          ? reach(bumper)
                                      : 0;
    // The mesh's y axis runs along the car, so a difference in world z is applied to y. The front
    // edge grows towards negative y, the rear edge in ChangBodyShadowForRear towards positive.
    ReshapeShadow({1, 3}, {{0, -c}, {2, -c}, {4, -c}, {13, -c}}, 1);
}

void WheelsBehaviour::ChangBodyShadowForRear() {
    if (meshes.size() < 4 || !meshes[1] || !meshes[3] || !originalParts[1]) return;
    const SceneObject* current = CarHelper::GetPartialById("x8_2_60", car.Get());
    const float a = current ? std::abs(current->GetTransform()->Position().z) -
                                  std::abs(originalParts[1]->GetTransform()->Position().z)
                            : 0;
    ReshapeShadow({1, 3}, {{36, a}, {37, a}, {38, a}, {39, a}}, 1);
}

// --- driving animation

namespace {
constexpr float kMetreLoop = 0.003599997f;  // one metre at 1000 km/h
}  // namespace

// Starts the road scroll and wheel spin at a common pace. WheelMoveStop has to be called later
// with the same lists, since it puts back the rotations and caliper parents changed here.
void WheelsBehaviour::WheelMoveStart(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                                     engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                                     engine::Material* planeMat, engine::Material* baitiaoMat, float speed,
                                     float& originTimeScale) {
    wheelTweens.clear();
    planeTweens.clear();
    originRotats.clear();
    baitiaoTween = {};
    originTimeScale = 0.001f;
    // At time scale originTimeScale × speed (km/h) one loop of 0.003599997 s is one metre travelled; a
    // speed of 0 holds every tween still until the speed changes.
    const float timeScale = originTimeScale * std::max(0.0f, speed);
    // The setter keeps the material as a plain pointer, so the material must outlive the tween.
    const auto scroll = [timeScale](engine::Material* mat, const char* property, Vector2 perLoop) {
        mat->SetTextureOffset(property, {0, 0});
        return Endless(kMetreLoop, timeScale, [mat, property = std::string(property), perLoop](float loops) {
            mat->SetTextureOffset(property, perLoop * loops);
        });
    };
    if (planeMat) {
        planeTweens.push_back(scroll(planeMat, "_MainTex", {0, -0.5f}));
        planeTweens.push_back(scroll(planeMat, "_Details", {0, -0.15f}));
        planeTweens.push_back(scroll(planeMat, "_BumpMap", {0, -1}));
    }
    if (baitiaoMat) baitiaoTween = scroll(baitiaoMat, "_MainTex", {0, -0.5f});
    for (int i = 0; i < wheelsCount; ++i) {
        SceneObject* point = wheels[i].Get();
        originRotats.push_back(point->GetTransform()->Rotation());
        // The caliper's holder is moved from the wheel point to that point's parent, or it would
        // spin with the wheel; keeping the world pose stops it from jumping.
        if (i < static_cast<int>(brakeCaliper.size()) && brakeCaliper[i])
            if (engine::Transform* holder = brakeCaliper[i]->GetTransform()->Parent())
                holder->SetParent(point->GetTransform()->Parent(), engine::KeepPose::World);
        const float d = Diameter(Record(i < 2)) * 0.001f;
        const engine::Quaternion start = point->GetTransform()->LocalRotation();
        engine::Ref<SceneObject> turning = point;
        // One loop is one circumference at 277.778 m/s, or 1000 km/h, so the wheels match the road
        // at any speed: a 0.7 m tyre takes 2.199 / 277.778 = 0.0079 s at time scale 1. Multiplying
        // after the start rotation turns the wheel about its own axle and keeps its camber, and
        // using just the fraction of a turn keeps the angle below 360.
        wheelTweens.push_back(Endless(std::acos(-1.0f) * d / 277.778f, timeScale, [turning, start](float turns) {
                                  if (SceneObject* w = turning.Get())
                                      w->GetTransform()->SetLocalRotation(
                                          start * engine::Quaternion::Euler(360 * (turns - std::floor(turns)), 0, 0));
                              }).SetTarget(point));
    }
}

void WheelsBehaviour::WheelMoveStop(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                                    engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                                    engine::Material* planeMat, engine::Material* baitiaoMat,
                                    float originTimeScale) {
    // Tweens are killed before the offsets are reset, so that no later update writes over the
    // zeros.
    for (engine::Tween& tween : planeTweens) tween.SetTimeScale(originTimeScale).Kill();
    if (planeMat)
        for (const char* property : {"_MainTex", "_Details", "_BumpMap"}) planeMat->SetTextureOffset(property, {0, 0});
    baitiaoTween.SetTimeScale(originTimeScale).Kill();
    if (baitiaoMat) baitiaoMat->SetMainTextureOffset({0, 0});
    for (size_t i = 0; i < wheelTweens.size(); ++i) {
        wheelTweens[i].SetTimeScale(originTimeScale).Kill();
        SceneObject* point = i < wheels.size() ? wheels[i].Get() : nullptr;
        if (!point) continue;
        // The rotation is restored before the caliper goes back under the wheel. In the other
        // order the caliper, attached at its resting pose, would be turned along with the wheel.
        if (i < originRotats.size()) point->GetTransform()->SetRotation(originRotats[i]);
        if (i < brakeCaliper.size() && brakeCaliper[i])
            if (engine::Transform* holder = brakeCaliper[i]->GetTransform()->Parent())
                holder->SetParent(point->GetTransform(), engine::KeepPose::World);
    }
    wheelTweens.clear();
    originRotats.clear();
    planeTweens.clear();
}

// --- lettering

Vector3 WheelsBehaviour::GetWorldPosForTireWord(int WheelId, float angle) const {
    const Configs::WheelConfig& record = Record(WheelId < 2);
    const float k = record.Tire->KValue, b = record.Tire->BValue, t = record.Tire->TreadThickness;
    // The middle of the sidewall's height, in metres. For 225/60 on 17 inches with a tread of 10
    // mm: (135 - 10) / 2 + (431.8 + 35) / 2 = 295.9 mm, or about 0.296 m.
    const float r =
        (k * b / 100 - t) * 0.001f * 0.5f + (static_cast<float>(record.RimSize) * 25.4f + 35) * 0.5f * 0.001f;
    const SceneObject* sidewall = tireSidewalls[static_cast<size_t>(WheelId)].Get();
    const float radians = angle * kRadPerDeg;
    // The point lies half a tyre width out along local x; angle 0 points along z and 90 degrees
    // along y. The sidewall's transform then carries its position, spin and camber into world
    // space.
    return sidewall->GetTransform()->TransformPoint({k * 0.001f * 0.5f, std::sin(radians) * r, std::cos(radians) * r});
}
