/*
 * Fits the plan's brake products to the loaded car and takes them off again, with the wheel model
 * holding the state. Init is a routine that works in a fixed order: discs, calipers, disc sizes,
 * caliper colours, closure colours. Sizes and colours wait until both loads are done, so they
 * reach the mounted products rather than the parts being replaced. Clear reverses the fitting on
 * the scene objects and leaves the plan records as they are. The remaining methods forward to the
 * model.
 */
#include "Helper/BrakeHelper.h"

#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"

namespace {
// The pointer is dereferenced unchecked, so the wheel model must exist before any method here is
// called.
WheelsBehaviour& Model() { return *CarHelper::WheelsBehaviour; }
}  // namespace

void BrakeHelper::Prepare() { Model().PrepareForBrake(); }

engine::Routine BrakeHelper::Init() {
    WheelsBehaviour& model = Model();
    // These references are read again after the first wait, for the caliper ids, so both wheel
    // records must live at least that long. The callbacks also hold the model by reference.
    const auto& front = *model.frontWheel;
    const auto& rear = *model.rearWheel;
    static const WheelHelper::Catalogue none;
    // An axle without a disc record asks for id 0, the factory disc, just as a record with Id 0
    // does.
    auto discs = WheelHelper::LoadBundle(
        front.BrakeDisc ? front.BrakeDisc->Id : 0, rear.BrakeDisc ? rear.BrakeDisc->Id : 0,
        ConfigHelper::Brakedisc().value_or(none),
        [&model](Prefab frontDisc, Prefab rearDisc) {
            // Each axle is fitted by its own call because the two products may differ. A null
            // template leaves that axle's disc alone, so one axle can change while the other keeps
            // its present disc.
            if (frontDisc) model.ChangeBrakeDisc(frontDisc, true, false, true);
            if (rearDisc) model.ChangeBrakeDisc(rearDisc, false, true, true);
        },
        AssetType::BrakeDisc);
    co_await std::move(discs);
    auto calipers = WheelHelper::LoadBundle(
        front.Caliper ? front.Caliper->Id : 0, rear.Caliper ? rear.Caliper->Id : 0,
        ConfigHelper::Calipers().value_or(none),
        [&model](Prefab frontCaliper, Prefab rearCaliper) {
            if (frontCaliper) model.ChangeBrakeCaliper(frontCaliper, true, false, true);
            if (rearCaliper) model.ChangeBrakeCaliper(rearCaliper, false, true, true);
        },
        AssetType::Caliper);
    co_await std::move(calipers);
    // A plan record may lack its disc or caliper member: that axle keeps its factory brake.
    for (const bool front : {true, false})
        if (const auto& disc = (front ? model.frontWheel : model.rearWheel)->BrakeDisc)
            front ? model.ChangeFrontBrake(disc->Size) : model.ChangeRearBrake(disc->Size);
    for (const bool front : {true, false}) {
        const auto& caliper = (front ? model.frontWheel : model.rearWheel)->Caliper;
        // Binding comes before ChangeMaterial, which receives nothing but the record: the record's
        // scene objects are not stored with the plan, so one just read from a plan has none.
        // Without a record the caliper keeps its present look.
        if (const auto record = caliper ? caliper->Color : nullptr) {
            model.BindCaliperColor(front, record);
            WheelsBehaviour::ChangeMaterial(record);
        }
    }
    for (const bool front : {true, false}) {
        const auto& disc = (front ? model.frontWheel : model.rearWheel)->BrakeDisc;
        // The closure record belongs to the disc record, so an axle without a disc record is
        // skipped here too.
        if (const auto record = disc ? disc->ClosureColor : nullptr) {
            model.BindClosureColor(front, record);
            WheelsBehaviour::ChangeMaterial(record);
        }
    }
    co_return;
}

void BrakeHelper::Clear() {
    WheelsBehaviour& model = Model();
    // The disc count drives the loop, so the closure and caliper lists and the factory lists need
    // at least as many entries.
    for (size_t i = 0; i < model.brakeDisc.size(); ++i) {
        // A slot that already holds its factory disc is skipped; otherwise the factory part itself
        // would be destroyed.
        if (model.brakeDisc[i] != model.originalBrakeDisc[i]) {
            // The product is destroyed before the slot is overwritten, as the slot is what leads
            // to it here.
            if (engine::SceneObject* product = model.brakeDisc[i].Get()) engine::Object::Destroy(product);
            model.brakeDisc[i] = model.originalBrakeDisc[i];
            // The closure goes back together with its disc and has no comparison of its own.
            model.brakeClosure[i] = model.originalBrakeClosure[i];
            if (engine::SceneObject* factory = model.brakeDisc[i].Get()) factory->SetActive(true);
        }
        // Checked apart from the disc, since a wheel may carry a caliper product beside a factory
        // disc, or the reverse.
        if (model.brakeCaliper[i] != model.originalBrakeCaliper[i]) {
            if (engine::SceneObject* product = model.brakeCaliper[i].Get()) engine::Object::Destroy(product);
            model.brakeCaliper[i] = model.originalBrakeCaliper[i];
            if (engine::SceneObject* factory = model.brakeCaliper[i].Get()) factory->SetActive(true);
        }
    }
}

void BrakeHelper::ResetCaliperConfig(bool front) { Model().ResetCaliperConfig(front); }
void BrakeHelper::ResetBrakeDiscConfig(bool front) { Model().ResetBrakeDiscConfig(front); }
void BrakeHelper::ChangeBrakeCaliper(const Prefab& caliper, bool frontWheel, bool rearWheel, bool initAction) {
    Model().ChangeBrakeCaliper(caliper, frontWheel, rearWheel, initAction);
}
void BrakeHelper::ChangeBrakeDisc(const Prefab& disc, bool frontWheel, bool rearWheel, bool initAction) {
    Model().ChangeBrakeDisc(disc, frontWheel, rearWheel, initAction);
}
void BrakeHelper::ChangeFrontBrake(float value) { Model().ChangeFrontBrake(value); }
void BrakeHelper::ChangeRearBrake(float value) { Model().ChangeRearBrake(value); }
void BrakeHelper::ChangeFrontCaliperColor(const ColorRecord& record) { Model().ChangeFrontCaliperColor(record); }
void BrakeHelper::ChangeRearCaliperColor(const ColorRecord& record) { Model().ChangeRearCaliperColor(record); }
void BrakeHelper::ChangeFrontCaliperMaterial(const ColorRecord& record) { Model().ChangeFrontCaliperMaterial(record); }
void BrakeHelper::ChangeRearCaliperMaterial(const ColorRecord& record) { Model().ChangeRearCaliperMaterial(record); }
void BrakeHelper::ChangeFrontClosureColor(const ColorRecord& record) { Model().ChangeFrontClosureColor(record); }
void BrakeHelper::ChangeRearClosureColor(const ColorRecord& record) { Model().ChangeRearClosureColor(record); }
void BrakeHelper::ChangeFrontClosureMaterial(const ColorRecord& record) { Model().ChangeFrontClosureMaterial(record); }
void BrakeHelper::ChangeRearClosureMaterial(const ColorRecord& record) { Model().ChangeRearClosureMaterial(record); }
BrakeHelper::ColorRecord BrakeHelper::GetCaliperColor(bool front) { return Model().GetCaliperColor(front); }
BrakeHelper::ColorRecord BrakeHelper::GetClosureColor(bool front) { return Model().GetClosureColor(front); }
// Init follows this same model call with ChangeMaterial on the bound record.
void BrakeHelper::BindCaliperColor(bool front, const ColorRecord& record) { Model().BindCaliperColor(front, record); }
void BrakeHelper::BindClosureColor(bool front, const ColorRecord& record) { Model().BindClosureColor(front, record); }
