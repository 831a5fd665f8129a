/*
 * Puts the chosen wheel parts on the current car model. Init takes the ids from the front and rear
 * wheel records, the LoadBundle routines turn them into part templates, and the WheelsBehaviour
 * held by CarHelper does the fitting. The parts load one after another: rims, tires, nuts with
 * their colours, then protect edges, and the shock height is set last. Each part is copied out of
 * its bundle before that bundle is released a frame later. bundleHelper names the latest load, so
 * that Clear and UnLoad can give it up midway.
 */
#include "Helper/WheelHelper.h"

#include <algorithm>

#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/HSBColor.h"
#include "engine/Engine.h"
#include "engine/WaitReady.h"
#include "Web/Helper/EventHelper.h"

// Shared with the routine that loads from it. A routine clears it only while it still holds that
// routine's own helper, since a newer load may have taken its place.
std::shared_ptr<BundleHelper> WheelHelper::bundleHelper;
const bool WheelHelper::resetRegistered = (engine::Engine::AddResetHook([] { bundleHelper.reset(); }), true);

namespace {

// Dereferenced without a test, so a car model must be present. After UnLoad nothing that goes
// through here may be called until CarHelper has a new one.
WheelsBehaviour& Model() { return *CarHelper::WheelsBehaviour; }

// Used for the log reports; a kind without a name here appears as its number.
std::string KindName(AssetType kind) {
    switch (kind) {
        case AssetType::Tire: return "Tire";
        case AssetType::Caliper: return "Caliper";
        case AssetType::BrakeDisc: return "BrakeDisc";
        case AssetType::Rim: return "Rim";
        case AssetType::ProtectEdge: return "ProtectEdge";
        case AssetType::Nut: return "Nut";
        default: return std::to_string(static_cast<int>(kind));
    }
}

// Loading and the cache lists both build their names here, so that BundleCaches and
// OriginalRimCaches name the entries that LoadBundle uses.
std::string PartCache(AssetType kind, int id, const std::string& bundle) {
    return CacheHelper::GetCacheName(kind, id, bundle, -1);
}

void ReportMissing(AssetType kind, int id) {
    FeedbackHelper::ReportLog(KindName(kind) + "资源不存在！ID=" + std::to_string(id));
}

// Brands in list order, products in list order, first match.
const Models::ProductContent* FindProduct(const WheelHelper::Catalogue& contents, int id) {
    // The result points into contents and lives no longer than that list.
    for (const auto& brand : contents)
        for (const auto& product : brand.Products)
            if (product.Id == id) return &product;
    return nullptr;
}

// As with FindProduct, the result points into the list passed in.
const Models::OriginalRim* FindOriginalRim(const std::vector<Models::OriginalRim>& originalRims, int id) {
    const auto rim = std::find_if(originalRims.begin(), originalRims.end(), [id](const auto& r) { return r.Id == id; });
    return rim == originalRims.end() ? nullptr : &*rim;
}

// A wheel without nuts reads as an empty list. It is static so that the returned reference stays
// valid.
const WheelHelper::NutRecords& Nuts(const Configs::WheelConfig& wheel) {
    static const WheelHelper::NutRecords none;
    return wheel.Nuts ? *wheel.Nuts : none;
}

}  // namespace

// Builds a temporary scene object from the part, captures it as a template of its own and removes
// the object at once, so that the result does not rest on the bundle. The copy is given the part's
// own name before the capture. Null gives null.
WheelHelper::Prefab WheelHelper::SelfContained(const Prefab& part) {
    if (!part) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*part);
    copy->SetName(part->Name());
    WheelHelper::Prefab kept = engine::Template::Capture(copy);
    engine::Object::DestroyNow(copy);
    return kept;
}

namespace {

// Records are found by their Index, not by their place in the list; null records and positions
// without a record are skipped. The list holds pointers, so writing through a copy of it, as
// LoadNut does, reaches the model's own records.
void SetNutPrefabs(const WheelHelper::NutRecords& records, const std::vector<int>& positions,
                   const WheelHelper::Prefab& nut) {
    for (const int position : positions) {
        const auto record =
            std::find_if(records.begin(), records.end(), [&](const auto& r) { return r && r->Index == position; });
        if (record != records.end()) (*record)->NutPrefab = nut;
    }
}

}  // namespace

// The reference points into list or to one shared empty catalogue, so it is valid only as long as
// list is. A catalogue that is absent acts like one without products.
const WheelHelper::Catalogue& WheelHelper::OrEmpty(const std::optional<Catalogue>& list) {
    static const Catalogue none;
    return list ? *list : none;
}

void WheelHelper::Prepare() { Model().PrepareForWheel(); }

engine::Routine WheelHelper::Init() {
    // The model and its wheel records are taken once and used after each wait, so the routine
    // keeps fitting the car that was current when it began.
    WheelsBehaviour& model = Model();
    const auto front = model.frontWheel;
    const auto rear = model.rearWheel;

    // Each axle gets a call of its own, because the two rims may differ. A null rim, from an id of
    // 0 or a failed load, is passed on as well. The stored colours come after the change of the
    // hub, since they belong on the rim just fitted, and the records are bound before their
    // materials are applied.
    const PairCallback fitRims = [&model, front, rear](Prefab frontRim, Prefab rearRim) {
        for (const bool isFront : {true, false}) {
            const auto& record = isFront ? front : rear;
            model.ChangeWheelHub(isFront ? frontRim : rearRim, isFront, !isFront, true);
            if (record->RimColors) {
                model.BindRimColor(isFront);
                WheelsBehaviour::ChangeMaterial(*record->RimColors);
            }
        }
    };
    // A factory rim chosen in factory mode is one of the model's own rims, not a catalogue product.
    const Catalogue catalogue = OrEmpty(ConfigHelper::Rims());
    static const std::vector<Models::OriginalRim> noRims;
    // Without a car setting the list is empty, so no id counts as a factory rim and the catalogue
    // is used.
    const auto& originals = CarHelper::Setting() ? CarHelper::OriginalRims() : noRims;
    // The catalogue is asked first: an id found in both lists counts as a catalogue product.
    const auto factoryRim = [&](int id) { return !FindProduct(catalogue, id) && FindOriginalRim(originals, id); };
    // Two statements, not a conditional expression: g++ 12 mishandles temporaries of one inside a routine.
    if (factoryRim(front->RimId) || factoryRim(rear->RimId)) {
        auto rims = LoadOriginalRim(front->RimId, rear->RimId, originals, fitRims);
        co_await std::move(rims);
    } else {
        auto rims = LoadBundle(front->RimId, rear->RimId, catalogue, fitRims, AssetType::Rim);
        co_await std::move(rims);
    }

    auto tires = LoadBundle(
        front->Tire ? front->Tire->Id : 0, rear->Tire ? rear->Tire->Id : 0, OrEmpty(ConfigHelper::Tires()),
        [&model](Prefab frontTire, Prefab rearTire) {
            model.ChangeTire(frontTire, true, false);
            model.ChangeTire(rearTire, false, true);
        },
        AssetType::Tire);
    co_await std::move(tires);

    auto nuts = LoadNut();
    co_await std::move(nuts);

    auto edges = LoadBundle(
        front->ProtectEdgeId, rear->ProtectEdgeId, OrEmpty(ConfigHelper::ProtectEdges()),
        [&model](Prefab frontEdge, Prefab rearEdge) {
            // Unlike rims and tires, an edge is changed only when one was loaded; otherwise the
            // model keeps what it has.
            if (frontEdge) model.ChangeProtectEdge(frontEdge, true, false);
            if (rearEdge) model.ChangeProtectEdge(rearEdge, false, true);
        },
        AssetType::ProtectEdge);
    co_await std::move(edges);

    // Left to the end, so that it works on the finished wheels.
    model.ChangeShockHeight();
}

// Loads the parts of both axles and calls callback once, after the last load. With ids 5 and 5
// there is one load and both axles share the template; with 5 and 0 only the front one is loaded
// and the rear stays null. An id of 0 or below means no part and is not reported, while an unknown
// positive id is, once when both axles ask for it. contents is a copy, because product points into
// it across the waits.
engine::Routine WheelHelper::LoadBundle(int frontId, int rearId, Catalogue contents, PairCallback callback,
                                        AssetType assetType) {
    Prefab front, rear;
    if (frontId > 0) {
        if (const Models::ProductContent* product = FindProduct(contents, frontId)) {
            // The callback may write to front by reference, because front lives in this routine,
            // which waits for the load to end.
            auto load =
                LoadBundle([&front](Prefab p) { front = std::move(p); }, product->Id, product->Bundle, assetType);
            co_await std::move(load);
            if (rearId == frontId) rear = front;
        } else {
            ReportMissing(assetType, frontId);
        }
    }
    if (rearId > 0 && rearId != frontId) {
        if (const Models::ProductContent* product = FindProduct(contents, rearId)) {
            auto load = LoadBundle([&rear](Prefab p) { rear = std::move(p); }, product->Id, product->Bundle, assetType);
            co_await std::move(load);
        } else {
            ReportMissing(assetType, rearId);
        }
    }
    callback(front, rear);
}

// Loads one part. action is called once on each path that ends the load, with null for a failure,
// so a caller can wait for it without a separate error case.
engine::Routine WheelHelper::LoadBundle(std::function<void(Prefab)> action, int id, std::string bundle,
                                        AssetType assetType) {
    if (bundle.empty()) {
        ReportMissing(assetType, id);
        action(nullptr);
        co_return;
    }
    // A local hold, so that a helper given up by Clear or UnLoad is still seen as given up.
    const auto helper = std::make_shared<BundleHelper>(bundle, PartCache(assetType, id, bundle));
    bundleHelper = helper;
    // As tested here, Progress goes from 1 (read) to 2 (opened), while 3 and 4 are the ends
    // without a part. Both also satisfy the >= waits, so each has to be ruled out by equality: a 4
    // that appears during the first wait passes the test for 3, falls through the second wait and
    // is caught there.
    const engine::WaitReady read{[&helper] { return helper->Progress() >= 1; }};
    co_await read;
    if (helper->Progress() == 3) {
        // This end is announced to the user side through EventHelper; the one with 4 below is
        // quiet.
        EventHelper::ErrorHandle(-1, "获取资源失败！");
        action(nullptr);
        co_return;
    }
    const engine::WaitReady opened{[&helper] { return helper->Progress() >= 2; }};
    co_await opened;
    if (helper->Progress() == 4) {
        // Clear or a newer load may have changed bundleHelper during the wait; only this routine's
        // own helper is taken out.
        if (bundleHelper == helper) bundleHelper.reset();
        action(nullptr);
        co_return;
    }
    // Copied while the bundle is still open; afterwards the part no longer needs it. A bundle that
    // holds no template gives null, which is reported and still handed to action.
    const Prefab part = SelfContained(helper->Load<engine::Template>());
    if (!part) FeedbackHelper::ReportLog(KindName(assetType) + "加载资源出错！");
    action(part);
    // The bundle is released a frame later; the load ends now, so that what waits for it goes on
    // in this frame.
    CoroutineHelper::StartCoroutine(ReleaseNextFrame(helper));
}

// Takes the helper by value, because LoadBundle has ended by the time the frame is over. Nothing
// waits for this routine, so the next load may already run: when the rim's bundle is released
// here, bundleHelper can hold the tire's helper, and the comparison leaves that one in place.
engine::Routine WheelHelper::ReleaseNextFrame(std::shared_ptr<BundleHelper> helper) {
    co_await engine::NextFrame{};
    helper->Destroy(false);
    if (bundleHelper == helper) bundleHelper.reset();
}

// Works like the pair form of LoadBundle, but on the car's own rims. Ids are looked up without a
// test for being positive, and one that is not in the list gives null without a report. Equal ids
// load once and share the template.
engine::Routine WheelHelper::LoadOriginalRim(int frontId, int rearId, std::vector<Models::OriginalRim> originalRims,
                                             PairCallback callback) {
    Prefab front, rear;
    if (const Models::OriginalRim* rim = FindOriginalRim(originalRims, frontId)) {
        auto load = LoadBundle([&front](Prefab p) { front = std::move(p); }, rim->Id, rim->Bundle, AssetType::Rim);
        co_await std::move(load);
        if (rearId == frontId) rear = front;
    }
    if (frontId != rearId) {
        if (const Models::OriginalRim* rim = FindOriginalRim(originalRims, rearId)) {
            auto load = LoadBundle([&rear](Prefab p) { rear = std::move(p); }, rim->Id, rim->Bundle, AssetType::Rim);
            co_await std::move(load);
        }
    }
    callback(front, rear);
}

// Lists the cache names that the pair form of LoadBundle would use, front first, and loads
// nothing. Ids of 0 or below, unknown ids and products without a bundle add no entry and are not
// reported. Equal ids are not merged: 5 and 5 give the same name twice, so a caller that counts or
// adds up sizes must expect duplicates.
std::vector<std::string> WheelHelper::BundleCaches(int frontId, int rearId, const Catalogue& contents,
                                                   AssetType assetType) {
    std::vector<std::string> caches;
    for (const int id : {frontId, rearId})
        if (const Models::ProductContent* product = id > 0 ? FindProduct(contents, id) : nullptr;
            product && !product->Bundle.empty())
            caches.push_back(PartCache(assetType, product->Id, product->Bundle));
    return caches;
}

// The same list for the car's own rims, with the same doubling when both axles have one id.
std::vector<std::string> WheelHelper::OriginalRimCaches(int frontId, int rearId,
                                                        const std::vector<Models::OriginalRim>& originalRims) {
    std::vector<std::string> caches;
    for (const int id : {frontId, rearId})
        if (const Models::OriginalRim* rim = FindOriginalRim(originalRims, id); rim && !rim->Bundle.empty())
            caches.push_back(PartCache(AssetType::Rim, rim->Id, rim->Bundle));
    return caches;
}

// Sorts the nuts of both axles by the member that key selects: Id for LoadNut, ColorId for
// InitNutColor. Groups come in the order in which their value first appears. With Id 7 at front
// positions 0 and 1 and at rear position 0, and Id 9 at rear position 1, the result is 7 with
// front {0, 1} and rear {0}, then 9 with front {} and rear {1}.
WheelHelper::NutGroups WheelHelper::GroupNuts(const NutRecords& front, const NutRecords& rear,
                                              int Configs::NutConfig::*key) {
    NutGroups groups;
    for (const auto* records : {&front, &rear}) {
        // The list's address tells the axle: 0 is the front, 1 the rear. When neither wheel has
        // nuts both references can be the same empty list, which does no harm because there is
        // nothing to sort.
        const size_t axle = records == &front ? 0 : 1;
        for (const auto& record : *records) {
            if (!record) continue;
            auto group =
                std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == (*record).*key; });
            // The iterator is taken from insert, because adding a group can move the others and
            // leave the old one invalid.
            if (group == groups.end()) group = groups.insert(groups.end(), {(*record).*key, {}});
            group->second[axle].push_back(record->Index);
        }
    }
    return groups;
}

engine::Routine WheelHelper::LoadNut() {
    WheelsBehaviour& model = Model();
    // Copies of the lists, because the loads below wait over several frames; the records in them
    // are still the model's own.
    const NutRecords front = Nuts(*model.frontWheel);
    const NutRecords rear = Nuts(*model.rearWheel);
    const NutGroups groups = GroupNuts(front, rear, &Configs::NutConfig::Id);
    // One load per distinct nut id, however many positions use it on either axle.
    for (const auto& [id, positions] : groups) {
        const Models::ProductContent* product = FindProduct(OrEmpty(ConfigHelper::Nuts()), id);
        // An id that the catalogue does not have is skipped without a report, and its positions
        // stay as they are.
        if (!product) continue;
        Prefab nut;
        auto load = LoadBundle([&nut](Prefab p) { nut = std::move(p); }, product->Id, product->Bundle, AssetType::Nut);
        co_await std::move(load);
        // An axle without positions in this group is left out, so the model is not called with an
        // empty list. After a failed load nut is null and is still passed on.
        if (!positions[0].empty()) {
            SetNutPrefabs(front, positions[0], nut);
            model.ChangeRimNut(nut, true, false, positions[0]);
        }
        if (!positions[1].empty()) {
            SetNutPrefabs(rear, positions[1], nut);
            model.ChangeRimNut(nut, false, true, positions[1]);
        }
    }
    // Runs after the last nut is on, because the colours go onto the fitted nuts.
    InitNutColor();
}

// Colours the nuts group by group, so that each distinct colour id is looked up once for both
// axles. There is no wait in here, so the model's lists are read without copying them.
void WheelHelper::InitNutColor() {
    WheelsBehaviour& model = Model();
    const NutGroups groups = GroupNuts(Nuts(*model.frontWheel), Nuts(*model.rearWheel), &Configs::NutConfig::ColorId);
    for (const auto& [colorId, positions] : groups) {
        const Models::ProductColor* found = nullptr;
        for (const auto& brand : OrEmpty(ConfigHelper::Nuts()))
            for (const auto& product : brand.Products)
                for (const auto& color : product.Colors)
                    if (!found && color.Id == colorId) found = &color;
        // A colour id that no product has leaves its nuts as they are.
        if (!found) continue;
        // An unreadable colour text comes back as clear black.
        const engine::Color color = HSBColor(found->ColorValue);
        if (!positions[0].empty())
            model.ChangeRimNutColor(color.r, color.g, color.b, color.a, true, false, positions[0]);
        if (!positions[1].empty())
            model.ChangeRimNutColor(color.r, color.g, color.b, color.a, false, true, positions[1]);
    }
}

// Takes the fitted parts off the model, brings the factory parts back and gives up a load that is
// still under way.
void WheelHelper::Clear() {
    WheelsBehaviour& model = Model();
    // fitted refers to the entry in the model's list, so the assignment puts the factory part back
    // into that list. Equal nodes mean the part was not replaced: nothing is destroyed, and the
    // part is only made active again. Both nodes are tested for an object, since either may have
    // none.
    const auto restore = [](WheelsBehaviour::Node& fitted, const WheelsBehaviour::Node& factory) {
        if (fitted != factory) {
            if (engine::SceneObject* part = fitted.Get()) engine::Object::Destroy(part);
            fitted = factory;
        }
        if (engine::SceneObject* part = factory.Get()) part->SetActive(true);
    };
    // Both sizes limit the loop, here and below: with 4 fitted and 2 factory entries only the
    // first 2 are restored.
    for (size_t i = 0; i < model.rims.size() && i < model.originalRims.size(); ++i)
        restore(model.rims[i], model.originalRims[i]);
    for (size_t i = 0; i < model.tires.size() && i < model.originalTires.size(); ++i)
        restore(model.tires[i], model.originalTires[i]);
    for (size_t k = 0; k < model.nuts.size() && k < model.originalNuts.size(); ++k)
        for (size_t l = 0; l < model.nuts[k].size() && l < model.originalNuts[k].size(); ++l)
            restore(model.nuts[k][l], model.originalNuts[k][l]);
    DropBundle();
}

// Lets go of the model without putting the factory parts back, unlike Clear.
void WheelHelper::UnLoad() {
    CarHelper::WheelsBehaviour.reset();
    DropBundle();
}

// Does nothing without a bundle, so it can be called repeatedly. A LoadBundle that is still
// waiting has its own hold on the helper, so the object outlives the reset here.
void WheelHelper::DropBundle() {
    if (!bundleHelper) return;
    bundleHelper->Destroy();
    bundleHelper.reset();
}

// From here down each function hands its work to WheelsBehaviour. Those that go through Model()
// need a car model to be present; CreateColorConfig, ChangeColor and ChangeMaterial call static
// functions and do not.
void WheelHelper::SyncWheelConfig(bool isChangeFrontWheel) { Model().SyncWheelConfig(isChangeFrontWheel); }
void WheelHelper::ChangeWheelHub(const Prefab& rimPrefab, bool frontWheel, bool rearWheel, bool initAction) {
    Model().ChangeWheelHub(rimPrefab, frontWheel, rearWheel, initAction);
}
void WheelHelper::ChangeTire(const Prefab& tirePrefab, bool frontWheel, bool rearWheel) {
    Model().ChangeTire(tirePrefab, frontWheel, rearWheel);
}
// LoadNut fills the model's position list with the Index values of the nut records. Unlike
// LoadNut, this call does not itself write NutPrefab into those records.
void WheelHelper::ChangeRimNut(const Prefab& nutPrefab, bool frontWheel, bool rearWheel,
                               const std::vector<int>& indexs) {
    Model().ChangeRimNut(nutPrefab, frontWheel, rearWheel, indexs);
}
void WheelHelper::ChangeProtectEdge(const Prefab& protectEdgePrefab, bool frontWheel, bool rearWheel) {
    Model().ChangeProtectEdge(protectEdgePrefab, frontWheel, rearWheel);
}
void WheelHelper::ChangeFrontWheelTurnAngle(int turnAngle) { Model().ChangeFrontWheelTurnAngle(turnAngle); }
void WheelHelper::ChangeFrontWheelDipAngle(float dipAngle) { Model().ChangeFrontWheelDipAngle(dipAngle); }
void WheelHelper::ChangeRearWheelDipAngle(float dipAngle) { Model().ChangeRearWheelDipAngle(dipAngle); }
void WheelHelper::ChangeFrontWheelSpacing(int spacing) { Model().ChangeFrontWheelSpacing(spacing); }
void WheelHelper::ChangeRearWheelSpacing(int spacing) { Model().ChangeRearWheelSpacing(spacing); }
void WheelHelper::ChangeFrontWheelJValue(float J_value) { Model().ChangeFrontWheelJValue(J_value); }
void WheelHelper::ChangeRearWheelJValue(float J_value) { Model().ChangeRearWheelJValue(J_value); }
float WheelHelper::GetJValueForRange(float JValue, const Configs::WheelConfig& wheel) {
    return Model().GetJValueForRange(JValue, wheel);
}
void WheelHelper::ChangeFrontWheelSize(int size) { Model().ChangeFrontWheelSize(size); }
void WheelHelper::ChangeRearWheelSize(int size) { Model().ChangeRearWheelSize(size); }
// The tire record is not used. wheel is not const, so the model is able to change it.
float WheelHelper::GetWheelSizeForRange(float size, Configs::WheelConfig& wheel, const Configs::TireConfig&) {
    return Model().GetWheelSizeForRange(size, wheel);
}
void WheelHelper::ChangeWheelSpokes(float value, bool isFrontWheel) { Model().ChangeWheelSpokes(value, isFrontWheel); }
std::array<float, 2> WheelHelper::GetSpokeValueForRange(bool frontWheel) {
    return Model().GetSpokeValueForRange(frontWheel);
}
void WheelHelper::ChangeFrontWheelETValue(float ET_Value) { Model().ChangeFrontWheelETValue(ET_Value); }
void WheelHelper::ChangeRearWheelETValue(float ET_Value) { Model().ChangeRearWheelETValue(ET_Value); }
std::array<float, 2> WheelHelper::GetETValueForRange(bool frontWheel) { return Model().GetETValueForRange(frontWheel); }
void WheelHelper::ChangeShockHeight() { Model().ChangeShockHeight(); }
void WheelHelper::ChangeWheelHeight() { Model().ChangeWheelHeight(); }
// The caller owns the tweens, the rotations and the time scale, which go in by reference.
// WheelMoveStop takes the same set, the time scale by value, so the caller has to keep them
// between the two calls.
void WheelHelper::WheelMoveStart(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                                 engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                                 engine::Material* planeMat, engine::Material* baitiaoMat, float speed,
                                 float& originTimeScale) {
    Model().WheelMoveStart(wheelTweens, planeTweens, baitiaoTween, originRotats, planeMat, baitiaoMat, speed,
                           originTimeScale);
}
void WheelHelper::WheelMoveStop(std::vector<engine::Tween>& wheelTweens, std::vector<engine::Tween>& planeTweens,
                                engine::Tween& baitiaoTween, std::vector<engine::Quaternion>& originRotats,
                                engine::Material* planeMat, engine::Material* baitiaoMat, float originTimeScale) {
    Model().WheelMoveStop(wheelTweens, planeTweens, baitiaoTween, originRotats, planeMat, baitiaoMat, originTimeScale);
}
// The model takes the colour as four separate channels, in the order r, g, b, a; ChangeRimNutColor
// below splits it the same way.
void WheelHelper::ChangeProtectEdgeColor(bool frontWheel, bool rearWheel, const std::string& materialCode,
                                         engine::Color color) {
    Model().ChangeProtectEdgeColor(frontWheel, rearWheel, materialCode, color.r, color.g, color.b, color.a);
}
void WheelHelper::ChangeRimNutColor(engine::Color color, bool frontWheel, bool rearWheel,
                                    const std::vector<int>& indexs) {
    Model().ChangeRimNutColor(color.r, color.g, color.b, color.a, frontWheel, rearWheel, indexs);
}
// Returns a reference, not a copy: changes made through it reach the records it refers to, and it
// must not be kept once the model is gone.
WheelHelper::ColorRecords& WheelHelper::GetRimColors(bool front) { return Model().GetRimColors(front); }
void WheelHelper::BindRimColor(bool front) { Model().BindRimColor(front); }
WheelHelper::ColorRecord WheelHelper::CreateColorConfig(const std::vector<engine::SceneObject*>& partials, bool front) {
    return WheelsBehaviour::CreateColorConfig(partials, front);
}
void WheelHelper::ChangeFrontRimColor(const ColorRecords& records) { Model().ChangeFrontRimColor(records); }
void WheelHelper::ChangeRearRimColor(const ColorRecords& records) { Model().ChangeRearRimColor(records); }
void WheelHelper::ChangeFrontRimColor(const ColorRecord& record) { Model().ChangeFrontRimColor(record); }
void WheelHelper::ChangeRearRimColor(const ColorRecord& record) { Model().ChangeRearRimColor(record); }
void WheelHelper::UpdateColorConfigs(bool front, const ColorRecords& records) {
    Model().UpdateColorConfigs(front, records);
}
// Takes no axle, unlike the front and rear forms above: the records alone decide what is coloured.
void WheelHelper::ChangeColor(const ColorRecords& records) { WheelsBehaviour::ChangeColor(records); }
void WheelHelper::ChangeColor(const ColorRecord& record) { WheelsBehaviour::ChangeColor(record); }
void WheelHelper::ChangeFrontRimMaterial(const ColorRecord& record) { Model().ChangeFrontRimMaterial(record); }
void WheelHelper::ChangeRearRimMaterial(const ColorRecord& record) { Model().ChangeRearRimMaterial(record); }
void WheelHelper::ChangeMaterial(const ColorRecords& records) { WheelsBehaviour::ChangeMaterial(records); }
void WheelHelper::ChangeMaterial(const ColorRecord& record) { WheelsBehaviour::ChangeMaterial(record); }
