// Set-up of the wheel model and the part swaps.
#include "Helper/WheelsBehaviour.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "Common/SoundPlayer.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/WheelsBehaviourNodes.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/Shader.h"
#include "engine/Transform.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using namespace wheel_nodes;

namespace {

// A 225/60 tyre on a 17 inch rim. The diameter agrees with the other figures: 2 * 225 * 60 / 100 =
// 270 mm of sidewall plus 17 * 25.4 = 431.8 mm of rim gives 701.8 mm.
std::shared_ptr<Configs::WheelConfig> NewStandardWheel() {
    auto standard = std::make_shared<Configs::WheelConfig>();
    standard->JValue = 8;
    standard->RimSize = 17;
    standard->Tire = std::make_shared<Configs::TireConfig>();
    standard->Tire->Diameter = 701.8f;
    standard->Tire->KValue = 225;
    standard->Tire->BValue = 60;
    return standard;
}

// Factory tyre diameter in metres.
float FactoryDiameter(const Wheel& w) {
    // Two sidewalls in millimetres plus the rim size in inches times 25.4, then scaled to metres:
    // 225, 60 and 17 give 270 + 431.8 = 701.8 mm, so 0.7018.
    return (2 * w.KValue * w.BValue / 100 + static_cast<float>(w.Size) * 25.4f) * 0.001f;
}

// A rim counts as split when its sub-node exists and has no skinned mesh. A missing node gives
// false, so a rim without one is handled as a one-piece rim.
bool IsSplitRim(const SceneObject* sub) { return sub && !sub->Get<engine::SkinnedMeshRenderer>(); }

SceneObject* NewInstance(const WheelsBehaviour::Prefab& prefab, Transform* parent, const std::string& name) {
    SceneObject* part = engine::Instantiate(*prefab, parent);
    part->SetName(name);
    engine::MeshSource::KeepGeometryUnder(*part);  // pickers and the nut panel add colliders to it later
    return part;
}

// An add-on instance on the layer "AddOns" with a mesh collider, under parent keeping its local placement.
SceneObject* NewAddOn(const WheelsBehaviour::Prefab& prefab, Transform* parent) {
    SceneObject* part = NewInstance(prefab, parent, prefab->Name());
    part->SetLayer(engine::Layers::ByName("AddOns"));
    part->Add<engine::MeshCollider>();
    return part;
}

// The shared swap: with a template the factory part is hidden under "raw" + name (a product part is
// destroyed at once) and a new instance becomes the part in use; without one the factory part returns.
SceneObject* Swap(WheelsBehaviour::Node& inUse, const WheelsBehaviour::Node& factory,
                  const WheelsBehaviour::Prefab& prefab, const std::string& name, Transform* parent) {
    // Comparing the two nodes tells whether the factory part is fitted, so both lists must start
    // out holding the same node. The factory part is only hidden, as it has to come back later; a
    // product is destroyed.
    if (prefab) {
        if (inUse == factory) {
            if (SceneObject* f = factory.Get()) {
                // The rename leaves the usual name to the new part alone. GetTireObj finds tyre
                // halves by a path through "luntai" and would otherwise meet the hidden factory
                // tyre.
                f->SetName("raw" + name);
                f->SetActive(false);
            }
        } else if (SceneObject* product = inUse.Get()) {
            engine::Object::DestroyNow(product);
        }
        inUse = NewInstance(prefab, parent, name);
    } else {
        // With the factory part already in use nothing is destroyed, so asking for it twice only
        // shows and names it again.
        if (inUse != factory)
            if (SceneObject* product = inUse.Get()) engine::Object::DestroyNow(product);
        inUse = factory;
        if (SceneObject* f = factory.Get()) {
            f->SetActive(true);
            f->SetName(name);
        }
    }
    return inUse.Get();
}

void DestroyChildren(SceneObject* node) {
    // Counts down because each destroyed child shortens the list; counting up would skip every
    // second one.
    for (int c = node->GetTransform()->ChildCount() - 1; c >= 0; --c)
        engine::Object::DestroyNow(node->GetTransform()->GetChild(c)->GetSceneObject());
}

}  // namespace

const Wheel& WheelsBehaviour::Factory(bool front) { return front ? CarHelper::FrontWheel() : CarHelper::RearWheel(); }

// Wheels 0 and 1 are the front axle, the rest the rear. With four wheels, front alone gives [0,
// 2), rear alone [2, 4) and both [0, 4). Neither flag also gives the full range, so a caller that
// must then do nothing has to return first, as the brake swaps do. The min keeps the range valid
// on a model with fewer than two wheels.
WheelsBehaviour::Span WheelsBehaviour::Selected(bool frontWheel, bool rearWheel) const {
    return {rearWheel && !frontWheel ? std::min(2, wheelsCount) : 0,
            frontWheel && !rearWheel ? std::min(2, wheelsCount) : wheelsCount};
}

// Has to run before the PrepareFor... steps, which size their lists by wheelsCount. Without a
// "wheels" node the count is 0 and their loops over the wheels do nothing.
void WheelsBehaviour::Prepare(SceneObject* carRoot) {
    StandardWheel = NewStandardWheel();
    car = carRoot;
    carbody = Child(carRoot, "body");
    wheel = Child(carRoot, "wheels");
    wheelsCount = wheel ? wheel->GetTransform()->ChildCount() : 0;
}

// Rebuilds the per-wheel lists for the current model. Part in use and factory part start as the
// same node, which is how the swaps later recognise a factory part. PrepareForBrake reads the
// wheels list filled here, so it comes after.
void WheelsBehaviour::PrepareForWheel() {
    originPhiForFrontWheel = FactoryDiameter(CarHelper::FrontWheel());
    originPhiForRearWheel = FactoryDiameter(CarHelper::RearWheel());
    const auto n = static_cast<size_t>(wheelsCount);
    for (Nodes* list : {&wheels, &originalRims, &rims, &rimsBone, &rimsSub, &originalTires, &tires, &protectEdges})
        list->assign(n, nullptr);
    originalNuts.assign(n, {});
    nuts.assign(n, {});
    // Cleared first, since the lines at the end set an axle's flag only if the model has that
    // axle; a value from the previous car would otherwise stay.
    IsSplit = {};
    for (int i = 0; i < wheelsCount; ++i) {
        SceneObject* point = wheel->GetTransform()->GetChild(i)->GetSceneObject();
        wheels[i] = point;
        SceneObject* rim = Child(point, "lunquan");
        rims[i] = originalRims[i] = rim;
        rimsBone[i] = At(rim, kRimBone);
        rimsSub[i] = Child(rim, "19_2");
        tires[i] = originalTires[i] = Child(point, "luntai");
    }
    // Wheels 0 and 2 are the first of each axle and lie on the same side, so the difference in z
    // is the wheelbase, stored at a hundred times scene units: 2.7 apart becomes 270.
    if (wheelsCount > 2)
        wheelsSpacing =
            std::abs(wheels[2]->GetTransform()->Position().z - wheels[0]->GetTransform()->Position().z) * 100;
    if (wheelsCount > 0) IsSplit[0] = IsSplitRim(rimsSub[0].Get());
    if (wheelsCount > 2) IsSplit[1] = IsSplitRim(rimsSub[2].Get());
}

// Only sizes the lists; GetTireObj fills them and writes by index, so this has to run before it.
void WheelsBehaviour::PrepareForTire() {
    const auto n = static_cast<size_t>(wheelsCount);
    for (Nodes* list : {&tireSurfaces, &tireWords, &tireSidewalls, &bone1_Tire, &bone3_Tire, &bone5_Tire})
        list->assign(n, nullptr);
    tireSurfaceMats.assign(n, nullptr);
    tireSidewallMats.assign(n, nullptr);
    bone3_DValueX.assign(n, 0);
    bone3_DValueZ.assign(n, 0);
}

// Regroups the brake nodes so that disc and caliper can each be swapped as one object: disc parts
// go under a new "brakedisc" node, the caliper and its parts under a new holder that carries the
// caliper angle. Wheels without a "brake" node keep null entries, which the brake swaps skip.
void WheelsBehaviour::PrepareForBrake() {
    const auto n = static_cast<size_t>(wheelsCount);
    for (Nodes* list : {&brakes, &brakeCaliper, &originalBrakeCaliper, &brakeDisc, &originalBrakeDisc, &brakeClosure,
                        &originalBrakeClosure})
        list->assign(n, nullptr);
    // Zero counts as unset. The default is written into the car's own factory record, so later
    // readers of that record see 15 as well.
    for (Wheel* w : {&CarHelper::FrontWheel(), &CarHelper::RearWheel()})
        if (w->CaliperD_Value == 0) w->CaliperD_Value = 15;
    for (int i = 0; i < wheelsCount; ++i) {
        SceneObject* brake = Child(wheels[i].Get(), "brake");
        brakes[i] = brake;
        if (!brake) continue;
        Transform* group = brake->GetTransform();
        group->SetLocalPosition({-0.03f, 0, 0});
        SceneObject* disc = SceneObject::Create("brakedisc", group);
        brakeDisc[i] = originalBrakeDisc[i] = disc;
        brakeClosure[i] = originalBrakeClosure[i] = Child(brake, "11_3");
        SceneObject* caliper = Child(brake, "11_1");
        brakeCaliper[i] = caliper;
        SceneObject* holder = SceneObject::Create("kaqian", group);
        // The holder takes only the caliper's x and stays at 0 in y and z, on the x axis of the
        // brake group. Turning it about x therefore swings the caliper round that axis instead of
        // spinning it in place.
        holder->GetTransform()->SetLocalPosition({caliper ? caliper->GetTransform()->LocalPosition().x : 0, 0, 0});
        if (caliper) caliper->GetTransform()->SetParent(holder->GetTransform(), engine::KeepPose::World);
        // Counts down because reparenting takes the child out of this group and shifts those after
        // it.
        for (int c = group->ChildCount() - 1; c >= 0; --c) {
            SceneObject* part = group->GetChild(c)->GetSceneObject();
            const std::string& name = part->Name();
            if (name.find("11_1_") != std::string::npos) {
                if (caliper) part->GetTransform()->SetParent(caliper->GetTransform(), engine::KeepPose::World);
            } else if (name.find("11_2") != std::string::npos || name.find("11_3") != std::string::npos) {
                part->GetTransform()->SetParent(disc->GetTransform(), engine::KeepPose::World);
            }
        }
        originalBrakeCaliper[i] = caliper;
        const float angle = (i < 2 ? CarHelper::FrontWheel() : CarHelper::RearWheel()).CaliperAngle;
        // Turned last: the parts were attached keeping their world pose, so a turn made before
        // that would not have moved them. The sign alternates to mirror the two sides: an angle of
        // 30 gives 30 on wheels 0 and 2 and -30 on wheels 1 and 3.
        holder->GetTransform()->SetLocalEulerAngles({i % 2 ? -angle : angle, 0, 0});
    }
}

// Always four slots, whatever the wheel count. A shadow node, renderer or mesh that is absent
// leaves its slot null or empty, so users of these lists must check each entry.
void WheelsBehaviour::PrepareForShadows() {
    shadows.assign(4, nullptr);
    meshes.assign(4, nullptr);
    materials.assign(4, nullptr);
    vertices.assign(4, {});
    for (size_t k = 0; k < 4; ++k) {
        SceneObject* shadow = At(car.Get(), "shadows/s" + std::to_string(k + 1));
        shadows[k] = shadow;
        if (!shadow) continue;
        if (auto* renderer = shadow->Get<engine::Renderer>()) materials[k] = renderer->GetMaterial();
        if (auto* source = shadow->Get<engine::MeshSource>(); source && source->sharedMesh) {
            meshes[k] = source->GetMesh();
            meshes[k]->SetReadable(true);  // reshaped at run time
            vertices[k] = meshes[k]->Vertices();
        }
    }
    const char* outlines[] = {"x1_2_60", "x8_2_60", "x4_2_60"};
    for (size_t k = 0; k < 3; ++k) originalParts[k] = CarHelper::GetPartialById(outlines[k], car.Get());
    x2_3_60 = originX2_3_60 = CarHelper::GetPartialById("x2_3_60", car.Get());
    x7_3_60 = originX7_3_60 = CarHelper::GetPartialById("x7_3_60", car.Get());
}

// Takes the plan's records for both axles and looks up the tyre nodes. PrepareForWheel and
// PrepareForTire must have run, as the lookup reads and fills their lists.
void WheelsBehaviour::Init(std::shared_ptr<Configs::WheelConfig> front, std::shared_ptr<Configs::WheelConfig> rear) {
    frontWheel = std::move(front);
    rearWheel = std::move(rear);
    GetTireObj(0, wheelsCount);
}

// A tyre model holds a left and a right half. Even wheels keep the left one and odd wheels the
// right: wheel 0, node "w1", loses "luntai/right". All cached tyre nodes and materials are then
// read from the kept half, so this must run again after each tyre swap, or they would still point
// into the replaced tyre.
void WheelsBehaviour::GetTireObj(int startNum, int endNum) {
    for (int i = startNum; i < endNum && i < static_cast<int>(tires.size()); ++i) {
        const std::string kept = i % 2 ? "right" : "left";
        const std::string other = i % 2 ? "left" : "right";
        if (SceneObject* half = At(car.Get(), "wheels/w" + std::to_string(i + 1) + "/luntai/" + other))
            engine::Object::Destroy(half);
        SceneObject* tire = tires[i].Get();
        tireWords[i] = At(tire, kept + "/" + kept + "_10_2");
        SceneObject* sidewall = At(tire, kept + "/" + kept + "_10_1");
        tireSidewalls[i] = sidewall;
        tireSidewallMats[i] = OwnMaterial(sidewall);
        SceneObject* surface = At(tire, kept + "/" + kept + "_x10_1");
        tireSurfaces[i] = surface;
        tireSurfaceMats[i] = OwnMaterial(surface);
        // Binds the material to the shader that Find returns for the same name; if there is none,
        // the material keeps the shader it came with.
        if (const auto& mat = tireSurfaceMats[i])
            if (const engine::Shader* shader = engine::Shader::Find(mat->GetShader().Name())) mat->SetShader(*shader);
        const std::string bone1 = kept + "/" + kept + "_Bone001";
        const std::string bone3 = bone1 + "/" + kept + "_Bone002/" + kept + "_Bone003";
        bone1_Tire[i] = At(tire, bone1);
        bone3_Tire[i] = At(tire, bone3);
        bone5_Tire[i] = At(tire, bone3 + "/" + kept + "_Bone004/" + kept + "_Bone005");
        bone3_DValueX[i] = bone3_DValueZ[i] = 1;
    }
    // Wheel 0 stands for the whole car, whichever range was asked for. A model without wheels is
    // reported too, because its list is empty.
    if (tireWords.empty() || !tireWords[0]) EventHelper::ErrorHandle(-1, "未配置轮胎字！");
}

// Sets up a car that has no plan, from factory values alone. The order matters: the records come
// first because the swaps write to them, then the node lists, then the tyre lookup, and only then
// the swaps.
void WheelsBehaviour::ContrastInit(SceneObject* carRoot, const Wheel& front, const Wheel& rear) {
    StandardWheel = NewStandardWheel();
    const auto factory = [](const Wheel& w) {
        auto record = std::make_shared<Configs::WheelConfig>();
        record->RimSize = w.Size;
        record->JValue = w.JValue;
        record->ETValue = w.ETValue;
        // The sub-records are created even though they stay empty or nearly so: ChangeTire and the
        // Reset calls below dereference the tyre, disc and caliper records without a null check.
        record->Nuts = std::make_shared<std::vector<std::shared_ptr<Configs::NutConfig>>>();
        record->Tire = std::make_shared<Configs::TireConfig>();
        record->Tire->KValue = w.KValue;
        record->Tire->BValue = w.BValue;
        record->Tire->TireWords = std::make_shared<std::vector<std::shared_ptr<Configs::TireWordConfig>>>();
        record->BrakeDisc = std::make_shared<Configs::BrakeDiscConfig>();
        record->Caliper = std::make_shared<Configs::CaliperConfig>();
        return record;
    };
    frontWheel = factory(front);
    rearWheel = factory(rear);
    car = carRoot;
    carbody = Child(carRoot, "body");
    wheel = Child(carRoot, "wheels");
    wheelsCount = wheel ? wheel->GetTransform()->ChildCount() : 0;
    PrepareForWheel();
    PrepareForTire();
    PrepareForBrake();
    PrepareForShadows();
    GetTireObj(0, wheelsCount);
    // A null template means the factory part. Nothing is exchanged here, but the fitting steps
    // that follow a swap still run; the last flag leaves out the spin and the sound.
    ChangeWheelHub(nullptr, true, true, true);
    ChangeTire(nullptr, true, true);
    ChangeFrontTireSurfaceShadow();
    ChangeRearTireSurfaceShadow();
    ResetBrakeDiscConfig(true);
    ResetCaliperConfig(true);
    ResetBrakeDiscConfig(false);
    ResetCaliperConfig(false);
}

// Changes the record only; the model is not touched. Id 0 stands for the factory part and a null
// colour for no chosen colour.
void WheelsBehaviour::ResetBrakeDiscConfig(bool front) {
    const Wheel& w = Factory(front);
    Configs::BrakeDiscConfig& disc = *Record(front).BrakeDisc;
    disc.ClosureColor = nullptr;
    disc.Id = 0;
    disc.Size = w.BrakeDiscSize;
    disc.Thickness = w.BrakeDiscThickness;
}

void WheelsBehaviour::ResetCaliperConfig(bool front) {
    const Wheel& w = Factory(front);
    Configs::CaliperConfig& caliper = *Record(front).Caliper;
    caliper.Color = nullptr;
    caliper.Id = 0;
    // The same default as in PrepareForBrake, so the record gets 15 even if the factory value is
    // still 0.
    caliper.D_Value = w.CaliperD_Value == 0 ? 15 : w.CaliperD_Value;
    caliper.AdaptedMinRimSize = w.CaliperAdaptedMinRimSize;
    caliper.AdaptedMinBrakeDiscSize = w.CaliperAdaptedMinBrakeDiscSize;
    caliper.AdaptedMaxBrakeDiscSize = w.CaliperAdaptedMaxBrakeDiscSize;
}

// Hole numbers start at 1 and are padded to two digits: 3 gives "luomu_03", 12 gives "luomu_12".
// The nut lists count from 0, so entry k belongs to hole k + 1.
std::string WheelsBehaviour::NutHoleName(int number) {
    return (number < 10 ? "luomu_0" : "luomu_") + std::to_string(number);
}

// The reverse of NutHoleName, with 0 for any name that is not a nut hole. "luomu_07" gives 7;
// "luomu_", "luomu_7a", "luomu_00" and a number too large for int give 0, since the digits must
// reach the end of the name and be positive.
int WheelsBehaviour::NutHoleNumber(std::string_view name) {
    constexpr std::string_view prefix = "luomu_";
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), number);
    return error == std::errc() && end == name.data() + name.size() && number > 0 ? number : 0;
}

// Rebuilds the nut list of one wheel from the rim now in use. Product nuts are not carried over a
// rim swap; they have to be fitted again afterwards.
void WheelsBehaviour::FitFactoryNuts(int i) {
    const Prefab& nut = Factory(i < 2).NutObj;
    nuts[i].clear();
    for (int n = 1;; ++n) {
        SceneObject* mount = Child(rims[i].Get(), NutHoleName(n));
        // The first missing number ends the search, so holes must be numbered without gaps: with
        // 01, 02 and 04 only two are found.
        if (!mount) break;
        engine::Object::DestroyNow(mount->Get<engine::MeshRenderer>());
        // Removes nuts left from an earlier fitting, which a returning factory rim still carries;
        // they would otherwise overlap the new ones.
        DestroyChildren(mount);
        // Without a factory nut a null is stored, so that the index still matches the hole and
        // ChangeRimNut can fit a product there.
        nuts[i].push_back(nut ? NewAddOn(nut, mount->GetTransform()) : nullptr);
    }
    originalNuts[i] = nuts[i];
}

void WheelsBehaviour::ChangeWheelHub(const Prefab& rim, bool frontWheel, bool rearWheel, bool initAction) {
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i) {
        // Read before the swap, because a product rim is destroyed in it. The new rim is then put
        // at the same world position.
        const Vector3 position = rims[i] ? rims[i]->GetTransform()->Position() : Vector3{};
        // Finishes a spin still running on the factory rim. Otherwise the new spin would take a
        // half-turned angle as its start and two tweens would turn the same node.
        if (!rim) engine::Tweens::Kill(originalRims[i].Get(), engine::TweenEnd::Completed);
        SceneObject* inUse = Swap(rims[i], originalRims[i], rim, "lunquan", wheels[i]->GetTransform());
        rimsBone[i] = At(inUse, kRimBone);
        rimsSub[i] = Child(inUse, "19_2");
        FitFactoryNuts(i);
        if (!inUse) continue;
        inUse->GetTransform()->SetPosition(position);
        if (!initAction) {
            const Vector3 start = inUse->GetTransform()->LocalEulerAngles();
            engine::Ref<SceneObject> spun = inUse;
            // Two full turns in half a second, so the rim ends at the orientation it started from.
            // The callback holds a Ref and checks it on each step, since another swap may destroy
            // the rim during the spin.
            engine::Tweens::To(0.0f, 720.0f, 0.5f, [spun, start](float a) {
                if (SceneObject* r = spun.Get())
                    r->GetTransform()->SetLocalEulerAngles({start.x + a, start.y, start.z});
            }).SetTarget(inUse);
        }
    }
    if (frontWheel) RefitAfterRimSwap(true, rim);
    if (rearWheel) RefitAfterRimSwap(false, rim);
    if (!initAction) SoundPlayer::PlayOneShot("wheel");
}

// A new rim arrives in its template's own pose, so each setting kept in the record is applied to
// it again. Does nothing for an axle that has no wheels or no record.
void WheelsBehaviour::RefitAfterRimSwap(bool front, const Prefab& rim) {
    const Span axle = Axle(front);
    if (axle.first >= axle.end || !(front ? frontWheel : rearWheel)) return;
    Configs::WheelConfig& record = Record(front);
    const SceneObject* marker = Child(rims[axle.first].Get(), "ET");
    // The "ET" marker's x is in metres, the ET value in millimetres: 0.035 gives 35. With a
    // factory value of 45, ET_DValue becomes 10. A rim without a marker counts as 0.
    record.DefaultETValue = marker ? marker->GetTransform()->LocalPosition().x * 1000 : 0;
    IsSplit[front ? 0 : 1] = IsSplitRim(rimsSub[axle.first].Get());
    record.ET_DValue = Factory(front).ETValue - record.DefaultETValue;
    record.RimPrefab = rim;
    if (front) {
        ChangeFrontWheelDipAngle(record.DipAngle);
        ChangeFrontWheelTurnAngle(record.TurnAngle);
    } else {
        ChangeRearWheelDipAngle(record.DipAngle);
    }
    ChangeWheelSpacing(front, record.Spacing);
    ChangeWheelSize(front, record.RimSize);
    ChangeWheelJValue(front, record.JValue);
    ChangeWheelETValue(front, record.ETValue);
    // Spokes are adjusted only on split rims, so IsSplit had to be refreshed from the new rim
    // above.
    if (IsSplit[front ? 0 : 1]) ChangeWheelSpokes(record.SpokeValue, front);
}

void WheelsBehaviour::ChangeTire(const Prefab& tire, bool frontWheel, bool rearWheel) {
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i) {
        const Vector3 position = tires[i] ? tires[i]->GetTransform()->Position() : Vector3{};
        if (SceneObject* inUse = Swap(tires[i], originalTires[i], tire, "luntai", wheels[i]->GetTransform()))
            inUse->GetTransform()->SetPosition(position);
    }
    for (const bool front : {true, false}) {
        // The parameters hide the members of the same name, hence this->: the first test asks
        // whether the axle was chosen, the second whether it has a record.
        if (!(front ? frontWheel : rearWheel) || !(front ? this->frontWheel : this->rearWheel)) continue;
        Configs::WheelConfig& record = Record(front);
        record.Tire->TirePrefab = tire;
        const Span axle = Axle(front);
        // Comes before the size and width calls, because the new tyre still has both halves and
        // the cached nodes belong to the old one.
        GetTireObj(axle.first, axle.end);
        ChangeWheelSize(front, record.RimSize);
        ChangeWheelJValue(front, record.JValue);
        ChangeTireKValue(front, record.Tire->KValue);
        ChangeTireBValue(front, record.Tire->BValue);
        ChangeTireSurfaceShadow(front);
    }
}

// Swaps single nuts by index, counted from 0. Unlike Swap it renames nothing, as nuts are reached
// through the lists; a null template brings the factory nuts back.
void WheelsBehaviour::ChangeRimNut(const Prefab& nut, bool frontWheel, bool rearWheel,
                                   const std::vector<int>& indices) {
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i)
        for (const int k : indices) {
            // Rims differ in their number of holes, so an index past the end is skipped: on a
            // five-hole rim index 4 is the last one fitted.
            if (k < 0 || k >= static_cast<int>(nuts[i].size())) continue;
            Node& inUse = nuts[i][k];
            const Node& factory = originalNuts[i][k];
            if (!nut) {
                if (inUse != factory)
                    if (SceneObject* product = inUse.Get()) engine::Object::DestroyNow(product);
                inUse = factory;
                if (SceneObject* f = factory.Get()) f->SetActive(true);
                continue;
            }
            if (inUse == factory) {
                if (SceneObject* f = factory.Get()) f->SetActive(false);
            } else if (SceneObject* product = inUse.Get()) {
                engine::Object::DestroyNow(product);
            }
            if (SceneObject* mount = Child(rims[i].Get(), NutHoleName(k + 1)))
                inUse = NewAddOn(nut, mount->GetTransform());
        }
}

// There is no factory edge protector, so the old one is destroyed and a null template simply
// leaves the wheel without. The new one hangs under a node of the current rim, so it has to be
// fitted after a rim swap, once IsSplit and the rim nodes are up to date.
void WheelsBehaviour::ChangeProtectEdge(const Prefab& edge, bool frontWheel, bool rearWheel) {
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i) {
        if (SceneObject* old = protectEdges[i].Get()) engine::Object::DestroyNow(old);
        protectEdges[i] = nullptr;
        if (!edge) continue;
        const bool split = IsSplit[i < 2 ? 0 : 1];
        SceneObject* parent = (split ? rimsSub[i] : rimsBone[i]).Get();
        if (!parent) continue;
        SceneObject* protector = NewInstance(edge, parent->GetTransform(), "19_10");
        protector->GetTransform()->SetLocalPosition(split ? Vector3{0.098f, 0, 0} : Vector3{0.0776f, 0, 0.097f});
        protector->GetTransform()->SetLocalEulerAngles(split ? Vector3{0, -180, 0} : Vector3{0, 90, 0});
        protectEdges[i] = protector;
    }
}

void WheelsBehaviour::ChangeBrakeDisc(const Prefab& disc, bool frontWheel, bool rearWheel, bool initAction) {
    // Needed because Selected returns all wheels when neither flag is set.
    if (!frontWheel && !rearWheel) return;
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i) {
        SceneObject* current = brakeDisc[i].Get();
        if (!current) continue;
        const Vector3 position = current->GetTransform()->Position();
        // Parent and position are taken before the swap, which may destroy the current disc.
        Transform* parent = current->GetTransform()->Parent();
        SceneObject* inUse = Swap(brakeDisc[i], originalBrakeDisc[i], disc, "brakedisc", parent);
        inUse->GetTransform()->SetPosition(position);
        // The closure is part of the disc, so the cached node has to follow the swap; it is null
        // for a disc without one.
        brakeClosure[i] = Child(inUse, "11_3");
    }
    for (const bool front : {true, false}) {
        if (!(front ? frontWheel : rearWheel)) continue;
        Configs::WheelConfig& record = Record(front);
        // A newly chosen disc starts without the old closure colour. During the first fitting the
        // colour in the record is kept.
        if (!initAction) record.BrakeDisc->ClosureColor = nullptr;
        ChangeBrake(front, record.BrakeDisc->Size);
    }
}

void WheelsBehaviour::ChangeBrakeCaliper(const Prefab& caliper, bool frontWheel, bool rearWheel, bool initAction) {
    if (!frontWheel && !rearWheel) return;
    const Span span = Selected(frontWheel, rearWheel);
    for (int i = span.first; i < span.end; ++i) {
        SceneObject* current = brakeCaliper[i].Get();
        if (!current) continue;
        const Vector3 position = current->GetTransform()->Position();
        Transform* holder = current->GetTransform()->Parent();
        if (!caliper) {
            Swap(brakeCaliper[i], originalBrakeCaliper[i], nullptr, "11_1", holder);
            brakeCaliper[i]->GetTransform()->SetPosition(position);
            continue;
        }
        SceneObject* instance = Swap(brakeCaliper[i], originalBrakeCaliper[i], caliper, "11_1", holder);
        Transform* root = instance->GetTransform();
        // A template without children is itself the caliper and takes the old position. Otherwise
        // it is a wrapper around an inner "11_1", which is unpacked below.
        if (root->ChildCount() == 0) {
            root->SetPosition(position);
            continue;
        }
        SceneObject* body = Child(instance, "11_1");
        if (!body) continue;
        // Counts down, as reparenting removes children from the wrapper. The "x11_1_" parts join
        // the body so that they move with it and outlive the wrapper.
        for (int c = root->ChildCount() - 1; c >= 1; --c) {
            Transform* part = root->GetChild(c);
            if (part->GetSceneObject()->Name().starts_with("x11_1_"))
                part->SetParent(body->GetTransform(), engine::KeepPose::World);
        }
        // The body keeps its local placement, now measured from the holder, so it follows the
        // holder's angle and the saved position is not used. It must leave the wrapper before that
        // is destroyed, or it would go too.
        body->GetTransform()->SetParent(holder, engine::KeepPose::Local);
        brakeCaliper[i] = body;
        engine::Object::DestroyNow(instance);
    }
    for (const bool front : {true, false}) {
        if (!(front ? frontWheel : rearWheel)) continue;
        Configs::WheelConfig& record = Record(front);
        if (!initAction) record.Caliper->Color = nullptr;
        ChangeBrake(front, record.BrakeDisc->Size);
    }
}

// Copies rim and tyre settings from one axle to the other; the flag names the axle that receives,
// so true means front taken from rear. Turn angle, brakes and nuts are not copied. Both axles need
// a record with a tyre.
void WheelsBehaviour::SyncWheelConfig(bool isChangeFrontWheel) {
    Configs::WheelConfig& to = Record(isChangeFrontWheel);
    const Configs::WheelConfig& from = Record(!isChangeFrontWheel);
    to.RimId = from.RimId;
    to.RimSize = from.RimSize;
    to.RimPrefab = from.RimPrefab;
    to.RimColorId = from.RimColorId;
    to.ETValue = from.ETValue;
    to.SpokeValue = from.SpokeValue;
    to.Spacing = from.Spacing;
    to.DipAngle = from.DipAngle;
    to.JValue = from.JValue;
    to.Tire->Id = from.Tire->Id;
    to.Tire->TirePrefab = from.Tire->TirePrefab;
    to.Tire->KValue = from.Tire->KValue;
    to.Tire->BValue = from.Tire->BValue;
    // The values above are copied first because the swaps read them back from the record to fit
    // the new parts. The swaps also write these two template fields, so local copies are passed.
    const Prefab rim = to.RimPrefab, tire = to.Tire->TirePrefab;
    ChangeWheelHub(rim, isChangeFrontWheel, !isChangeFrontWheel, false);
    ChangeTire(tire, isChangeFrontWheel, !isChangeFrontWheel);
    if (from.RimColors) {
        to.RimColors = std::make_shared<ColorRecords>();
        // The receiving axle gets its own list of cloned records instead of sharing the other
        // axle's list.
        for (const auto& record : *from.RimColors) to.RimColors->push_back(ColorHelper::Clone(record));
        // Done after the rim swap, so that the colours are bound to the rim now fitted.
        BindRimColor(isChangeFrontWheel);
        ChangeMaterial(*to.RimColors);
    } else {
        to.RimColors = nullptr;
    }
    UpdateTireSurfaceShadow();
}
