/*
 * Builds a car's object tree from bundle templates and a profile, then applies a plan to it and
 * answers part and colour lookups on the result. Control runs from Load through Assembly and
 * Prepare into the coroutine Init; Clear takes the plan off again, while UnLoad destroys the car
 * and releases its bundles. These steps share one static state, so lookups read whatever car,
 * profile and plan were stored last. Part ids are strings split at underscores, and the same
 * splitting yields folder paths, group lookups and sort keys. Colour getters hand out copies of
 * plan records, and the Update methods merge such copies back into the plan.
 */
#include "Helper/CarHelper.h"

#include <algorithm>

#include "Helper/BrakeHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/InteriorHelper.h"
#include "Helper/KitHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/P3dColorHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/QualityHelper.h"
#include "Helper/ShadowHelper.h"
#include "Helper/TireHelper.h"
#include "Helper/TireWordHelper.h"
#include "Helper/WheelHelper.h"
#include "Helper/WheelsBehaviour.h"
#include "Models/HSBColor.h"
#include "Models/SettingTables.h"
#include "Utility/InputHelper.h"
#include "engine/Resources.h"
#include "engine/Engine.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using engine::SceneObject;
using engine::Transform;

CarHelper::State CarHelper::state;
// The hook assigns a fresh State into the same object instead of replacing the object, so the
// public references in the class, which are bound to its members, stay valid after a reset.
const bool CarHelper::resetRegistered = (engine::Engine::AddResetHook([] { state = {}; }), true);

namespace {

// Splits at each underscore and keeps empty fields: "x12_03_1" gives "x12", "03", "1", and "a__b"
// has an empty middle field. The result holds at least one field even for an empty id, which is
// why callers may take front() unchecked. The fields are views into the id, so its characters must
// outlive them.
std::vector<std::string_view> Fields(std::string_view id) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t end = id.find('_', start);
        fields.push_back(id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// The folder of a part: its first field without leading "x".
std::string Folder(std::string_view id) {
    // An id of "xx12_3" gives the folder "12". A first field made of nothing but "x" gives an
    // empty folder, not an error.
    std::string_view first = Fields(id).front();
    while (!first.empty() && first.front() == 'x') first.remove_prefix(1);
    return std::string(first);
}

// A part the model may lack; with activeOnly, only one shown.
SceneObject* At(const SceneObject* root, const std::string& path, bool activeOnly = false) {
    // The lookup is optional because callers probe several paths in turn and expect misses.
    // Activity is tested through the hierarchy, so a part under a hidden ancestor counts as hidden
    // too.
    SceneObject* found = root->GetTransform()->Find<SceneObject>(path, engine::Lookup::Optional);
    return found && (!activeOnly || found->ActiveInHierarchy()) ? found : nullptr;
}

// Replaces every occurrence, resuming the search behind the inserted text. A replacement that
// contains the searched text therefore cannot make the loop run forever.
std::string Replaced(std::string text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A copy of the template's root's children under parent, each keeping its local placement.
void InstantiateChildren(const engine::Template& source, Transform* parent) {
    SceneObject* copy = engine::Instantiate(source, parent);
    // Moving child 0 away makes the next child the new child 0, so the loop ends when the copy is
    // empty. Only then may the copy be destroyed, as destroying it earlier would take the
    // remaining children with it.
    while (copy->GetTransform()->ChildCount() > 0)
        copy->GetTransform()->GetChild(0)->SetParent(parent, engine::KeepPose::Local);
    engine::Object::DestroyNow(copy);
}

SceneObject* InstantiateNamed(const engine::Template& source, Transform* parent, std::string name) {
    SceneObject* copy = engine::Instantiate(source, parent);
    copy->SetName(std::move(name));
    return copy;
}

// The list is passed by reference to the plan's own pointer, so a list created here becomes part
// of the plan. A record with a known PartialId is copied into the existing object, which keeps
// pointers to that object valid; a new one is cloned, so later edits to the caller's record do not
// reach the plan. A null record changes nothing.
void MergeInto(std::shared_ptr<std::vector<std::shared_ptr<Configs::ColorConfig>>>& list,
               const std::shared_ptr<Configs::ColorConfig>& record) {
    if (!record) return;
    if (!list) list = std::make_shared<std::vector<std::shared_ptr<Configs::ColorConfig>>>();
    const auto target =
        std::find_if(list->begin(), list->end(), [&](const auto& c) { return c && c->PartialId == record->PartialId; });
    if (target != list->end())
        ColorHelper::CopyValueTo(record, *target);
    else
        list->push_back(ColorHelper::Clone(record));
}

// The active objects of the tree under node that carry the tag, in tree order.
void Tagged(SceneObject* node, std::string_view tag, std::vector<SceneObject*>& found) {
    // An inactive node ends the descent for its whole subtree. Testing only the node's own flag is
    // enough below a root, because the walk has already passed through active ancestors.
    if (!node->ActiveSelf()) return;
    if (node->CompareTag(tag)) found.push_back(node);
    for (int i = 0; i < node->GetTransform()->ChildCount(); ++i)
        Tagged(node->GetTransform()->GetChild(i)->GetSceneObject(), tag, found);
}

template <class T>
void FillWhenNone(std::shared_ptr<T>& member) {
    if (!member) member = std::make_shared<T>();
}

// Translates the profile's wheel into the form a plan stores. The tire word and nut lists start
// empty but not null.
std::shared_ptr<Configs::WheelConfig> FactoryWheel(const Wheel& w) {
    auto wheel = std::make_shared<Configs::WheelConfig>();
    wheel->RimSize = w.Size;
    wheel->JValue = w.JValue;
    wheel->ETValue = w.ETValue;
    wheel->Tire = std::make_shared<Configs::TireConfig>();
    wheel->Tire->KValue = w.KValue;
    wheel->Tire->BValue = w.BValue;
    wheel->Tire->TireWords = std::make_shared<std::vector<std::shared_ptr<Configs::TireWordConfig>>>();
    wheel->Nuts = std::make_shared<std::vector<std::shared_ptr<Configs::NutConfig>>>();
    wheel->BrakeDisc = std::make_shared<Configs::BrakeDiscConfig>();
    wheel->BrakeDisc->Size = w.BrakeDiscSize;
    wheel->BrakeDisc->Thickness = w.BrakeDiscThickness;
    wheel->Caliper = std::make_shared<Configs::CaliperConfig>();
    // A profile value of 0 counts as not given and becomes 15; a value such as 12 is taken over
    // unchanged.
    wheel->Caliper->D_Value = w.CaliperD_Value == 0 ? 15 : w.CaliperD_Value;
    wheel->Caliper->AdaptedMinRimSize = w.CaliperAdaptedMinRimSize;
    wheel->Caliper->AdaptedMinBrakeDiscSize = w.CaliperAdaptedMinBrakeDiscSize;
    wheel->Caliper->AdaptedMaxBrakeDiscSize = w.CaliperAdaptedMaxBrakeDiscSize;
    return wheel;
}

}  // namespace

std::string CarHelper::Name() { return CarItem && CarItem->Style ? CarItem->Style->Code : std::string(); }

void CarHelper::Load(Models::CarStyleContent styleContent, std::shared_ptr<BundleHelper> bundle,
                     std::shared_ptr<BundleHelper> profileBundle, std::shared_ptr<Configs::PlanConfig> plan) {
    // A missing asset becomes an empty profile, the same as one that cannot be read, so both cases
    // end in the single check of the other overload.
    const auto asset = profileBundle->Load<engine::SettingsAsset>();
    auto profile = asset ? SettingTables::Read<CarSettingProfile>(asset->json, asset->name) : std::nullopt;
    Load(std::move(styleContent), std::move(bundle), std::move(profileBundle), std::move(plan), std::move(profile));
}

void CarHelper::Load(Models::CarStyleContent styleContent, std::shared_ptr<BundleHelper> bundle,
                     std::shared_ptr<BundleHelper> profileBundle, std::shared_ptr<Configs::PlanConfig> plan,
                     std::optional<CarSettingProfile> profile) {
    // Content and bundles are stored before the profile is checked, so UnLoad can still release
    // the bundles after a load that stopped early.
    state.content = std::move(styleContent);
    state.bundleHelper = std::move(bundle);
    state.profileBundleHelper = std::move(profileBundle);
    state.setting = std::move(profile);
    if (!state.setting) {
        // A downloaded bundle without a readable profile: nothing is built, and the car never reports itself ready.
        FeedbackHelper::ReportLog("车型配置文件读取失败！" + Name());
        return;
    }
    state.setting->ReadSubOptionals();
    VantorRoot = SceneObject::Find("/Vantor");
    InputHelper::SetAlreadyHitUI(false);
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::Normal);
    QualityHelper::EnablePostProcessing(true);
    SceneObject* car = Assembly();
    // The part screens build colliders from the car's meshes after it has been drawn.
    engine::MeshSource::KeepGeometryUnder(*car);
    // When "/Vantor" is not found the car becomes a scene root; its world pose is kept in both
    // cases.
    car->GetTransform()->SetParent(VantorRoot ? VantorRoot->GetTransform() : nullptr, engine::KeepPose::World);
    Car = car;
    CarBody = car->GetTransform()->Find<SceneObject>("body");
    // The leading :: selects the global class, since inside CarHelper the plain name means the
    // static member. Prepare and Init both dereference this object, so it must exist before either
    // runs.
    WheelsBehaviour = std::make_shared<::WheelsBehaviour>();
    Prepare();
    // Started last because Init works on the helpers that Prepare has just bound. Its first step
    // stores the plan, so Config() already returns the new plan when Load returns.
    state.initCoroutine = CoroutineHelper::StartCoroutine(Init(std::move(plan)));
}

// Builds a root named by the style code with the children "body", "shadows" and "wheels", and the
// shell below the body. A template that cannot be loaded leaves its branch out instead of stopping
// the build, so later code must expect gaps. Nothing in state is changed; Load does the storing
// and parenting.
SceneObject* CarHelper::Assembly() {
    const CarAssets& assets = state.setting->Assets;
    SceneObject* root = SceneObject::Create(Name());
    SceneObject* body = nullptr;
    if (const auto source = Load<engine::Template>(assets.Body))
        body = InstantiateNamed(*source, root->GetTransform(), "body");

    SceneObject* shadows = SceneObject::Create("shadows", root->GetTransform());
    for (int n = 1; n <= 4; ++n) {
        // The number goes into the name pattern: a pattern "shadow{0}" would give "shadow1" to
        // "shadow4". A missing file is skipped without renumbering, so with the second absent the
        // others are still called s1, s3 and s4.
        const std::string name = Replaced(assets.Shadows, "{0}", std::to_string(n));
        const auto source = Load<engine::Template>(name);
        if (!source) {
            FeedbackHelper::ReportLog("找不到该款车的投影文件！" + name);
            continue;
        }
        SceneObject* shadow = InstantiateNamed(*source, nullptr, "s" + std::to_string(n));
        // The copy is created without a parent and then attached with its world pose kept, so the
        // placement stored in the template is taken as a world placement. The shell is attached
        // the same way.
        shadow->GetTransform()->SetParent(shadows->GetTransform(), engine::KeepPose::World);
        // The third and fourth shadows start hidden; the first two keep the active state of their
        // template.
        if (n >= 3) shadow->SetActive(false);
    }

    if (const auto source = Load<engine::Template>(assets.Shell)) {
        SceneObject* shell = InstantiateNamed(*source, nullptr, "shell");
        shell->SetLayer(engine::Layers::ByName("Shell"));
        // The shell serves for collision and not for display: the renderer goes, while the mesh
        // source stays, unlike on the wheel points below. Without a body it hangs directly under
        // the root.
        engine::Object::DestroyNow(shell->Get<engine::MeshRenderer>());
        shell->Add<engine::MeshCollider>();
        shell->GetTransform()->SetParent(body ? body->GetTransform() : root->GetTransform(), engine::KeepPose::World);
    }

    std::vector<SceneObject*> front, rear;
    if (const auto source = Load<engine::Template>(assets.WheelPoint)) {
        SceneObject* wheels = InstantiateNamed(*source, root->GetTransform(), "wheels");
        for (int i = 0; i < wheels->GetTransform()->ChildCount(); ++i) {
            SceneObject* point = wheels->GetTransform()->GetChild(i)->GetSceneObject();
            // A wheel point is only needed as a position, so both its renderer and its mesh are
            // removed and the bare transform remains to carry the wheel.
            engine::Object::DestroyNow(point->Get<engine::MeshRenderer>());
            engine::Object::DestroyNow(point->Get<engine::MeshSource>());
            // A child named "duiweidian01" becomes "w1". The new name decides the axle: w1 and w2
            // go to the front, and any other child, whatever its name, goes to the rear.
            point->SetName(Replaced(point->Name(), "duiweidian0", "w"));
            (point->Name() == "w1" || point->Name() == "w2" ? front : rear).push_back(point);
        }
    }
    AssemblyWheel(front, state.setting->FrontWheel);
    AssemblyWheel(rear, state.setting->RearWheel);
    return root;
}

void CarHelper::AssemblyWheel(const std::vector<SceneObject*>& points, const Wheel& wheel) {
    // An axle is fitted completely or not at all: if one of the five factory objects is missing,
    // its points stay without brake, rim and tire.
    if (!wheel.RimObj || !wheel.TireObj || !wheel.BrakeDiscObj || !wheel.CaliperObj || !wheel.NutObj) return;
    for (SceneObject* point : points) {
        // Disc and caliper parts are gathered under one node, so they can be moved or found
        // together as "brake". The node is new and unplaced, and attaching it with its local pose
        // kept puts it exactly on the wheel point. Rim and tire become its siblings "lunquan" and
        // "luntai".
        SceneObject* brake = SceneObject::Create("brake");
        InstantiateChildren(*wheel.BrakeDiscObj, brake->GetTransform());
        InstantiateChildren(*wheel.CaliperObj, brake->GetTransform());
        brake->GetTransform()->SetParent(point->GetTransform(), engine::KeepPose::Local);
        InstantiateNamed(*wheel.RimObj, point->GetTransform(), "lunquan");
        InstantiateNamed(*wheel.TireObj, point->GetTransform(), "luntai");
    }
}

// Requires Car and WheelsBehaviour to be set. The wheel model is bound to the car first, before
// the part helpers, and all of this is finished before Init applies anything.
void CarHelper::Prepare() {
    WheelsBehaviour->Prepare(Car.Get());
    WheelHelper::Prepare();
    TireHelper::Prepare();
    TireWordHelper::Prepare();
    BrakeHelper::Prepare();
    KitHelper::Prepare();
    ColorHelper::Prepare();
    DecalHelper::Prepare();
    LightingHelper::Prepare();
    ShadowHelper::Prepare();
}

// Only missing members are filled, so choices already in the plan survive. The plan is changed in
// place, and whoever shares the object sees the defaults too.
void CarHelper::FillPlanDefaults(Configs::PlanConfig& plan) {
    // The first paint group stands for the body. A profile without paint groups leaves BodyColor
    // null, which GetColorConfigs checks for.
    if (!plan.BodyColor && !state.setting->PartGroups.empty()) {
        const PartGroupSetting& body = state.setting->PartGroups.front();
        plan.BodyColor = std::make_shared<Configs::ColorConfig>(
            Configs::ColorConfig{.MatCode = body.MatCode, .BrandId = -1, .ColorId = -1, .Original = true});
        plan.BodyColor->Color = static_cast<std::string>(HSBColor(body.Color));
    }
    FillWhenNone(plan.PartialsColor);
    FillWhenNone(plan.GlassColor);
    FillWhenNone(plan.InteriorColor);
    FillWhenNone(plan.Decals);
    FillWhenNone(plan.SprayPaints);
    FillWhenNone(plan.Optionals);
    FillWhenNone(plan.InteriorOptionals);
    FillWhenNone(plan.LightOptionals);
    // A wheel without a tire counts as missing and is replaced as a whole, so its other values,
    // such as the rim size, also fall back to the factory ones. Each axle is decided on its own.
    if (!plan.FrontWheel || !plan.FrontWheel->Tire) plan.FrontWheel = FactoryWheel(state.setting->FrontWheel);
    if (!plan.RearWheel || !plan.RearWheel->Tire) plan.RearWheel = FactoryWheel(state.setting->RearWheel);
}

// The plan must not be null, since it is dereferenced at once. The steps run strictly one after
// another, and an awaited step may suspend the routine, so other code can run while the plan is
// only partly applied; Initialized() is how it can tell.
engine::Routine CarHelper::Init(std::shared_ptr<Configs::PlanConfig> plan) {
    state.config = std::move(plan);
    FillPlanDefaults(*state.config);
    WheelsBehaviour->Init(state.config->FrontWheel, state.config->RearWheel);
    state.initialized = false;
    co_await WheelHelper::Init();
    TireHelper::Init();
    co_await TireWordHelper::Init();
    co_await BrakeHelper::Init();
    co_await KitHelper::Init();
    co_await LightingHelper::Init();
    co_await DecalHelper::Init();
    ColorHelper::Init();
    ShadowHelper::Init();
    state.initialized = true;
    // Taken after the helpers have applied the plan, and therefore after the defaults were filled
    // in.
    PlanHelper::SetSnapshotBaseline();
    // The pose is read at the end, so it includes whatever the helpers did to the body's
    // placement. With no body the earlier values stay.
    if (SceneObject* body = CarBody.Get()) {
        BodyPosition = body->GetTransform()->Position();
        BodyAngle = body->GetTransform()->Rotation().EulerAngles();
    }
    engine::Resources::UnloadUnused();
    co_return;
}

void CarHelper::Clear() {
    // Init has to stop first; resumed later, it would go on applying the old plan to helpers that
    // have just been cleared. Car, bundles and profile are kept here, which is what separates
    // Clear from UnLoad.
    if (state.initCoroutine) CoroutineHelper::StopCoroutine(state.initCoroutine);
    P3dColorHelper::Clear();
    DecalHelper::Clear();
    ColorHelper::Clear();
    KitHelper::Clear();
    TireWordHelper::Clear();
    TireHelper::Clear();
    WheelHelper::Clear();
    BrakeHelper::Clear();
    LightingHelper::Clear();
    ShadowHelper::Clear();
}

void CarHelper::UnLoad() {
    if (state.initCoroutine) CoroutineHelper::StopCoroutine(state.initCoroutine);
    // The car goes before the bundles because its objects were instantiated from their templates.
    // Immediate destruction matters here: a deferred one would leave the objects alive while their
    // assets are released.
    if (SceneObject* car = Car.Get()) engine::Object::DestroyNow(car);
    Car = nullptr;
    CarBody = nullptr;
    if (state.bundleHelper) {
        state.bundleHelper->Destroy(true);
        state.bundleHelper.reset();
    }
    if (state.profileBundleHelper) {
        // The profile was read from this bundle and is dropped before it. From here on the
        // accessors that dereference the profile, such as FrontWheel() and Kits(), must not be
        // called until another Load.
        state.setting.reset();
        state.profileBundleHelper->Destroy(true);
        state.profileBundleHelper.reset();
    }
    KitHelper::UnLoad();
    WheelHelper::UnLoad();
    DecalHelper::UnLoad();
    P3dColorHelper::UnLoad();
    // Runs after the car, bundles and helper data have been let go, so that what they used can
    // count as unused.
    engine::Resources::UnloadUnused();
    LightingHelper::DisableGlow(-1);
    QualityHelper::EnablePostProcessing(false);
    CameraHelper::SwitchBehaviourMode(CameraHelper::BehaviourMode::None);
    CarItem.reset();
    state.content.reset();
    FactoryMode = false;
    PlanHelper::UnLoad();
}

SceneObject* CarHelper::GetPartialById(std::string_view partialId, SceneObject* newCar) {
    SceneObject* root = newCar ? newCar : Car.Get();
    if (!root) return nullptr;
    const std::string id(partialId);
    // For "x12_3" the path is "12/x12_3": the folder loses its leading "x" while the object name
    // keeps it.
    const std::string path = Folder(partialId) + "/" + id;
    // The body's own part is accepted only while active, so a hidden one gives way to the interior
    // and kit places searched next. The later candidates are accepted even when inactive, which
    // means a returned object is not necessarily visible. The order decides which object wins when
    // an id exists in several places.
    if (SceneObject* found = At(root, "body/" + path, true)) return found;
    if (InteriorHelper::InteriorRoot())
        if (SceneObject* found = GetInteriorPartialById(partialId)) return found;
    for (const std::string& candidate :
         {"kitroot/" + path, "body/kitroot/" + path, "kitroot/" + id, "body/kitroot/" + id, "body/" + id})
        if (SceneObject* found = At(root, candidate)) return found;
    return nullptr;
}

SceneObject* CarHelper::GetInteriorPartialById(std::string_view partialId) {
    SceneObject* root = InteriorHelper::InteriorRoot();
    if (!root) return nullptr;
    const std::string id(partialId);
    if (SceneObject* found = At(root, Folder(partialId) + "/" + id, true)) return found;
    return At(root, id);
}

// Starts from every root of the scene, not just from Car, so active tagged objects elsewhere in
// the scene are returned as well.
std::vector<SceneObject*> CarHelper::GetTaggedPartials(std::string_view tag) {
    std::vector<SceneObject*> found;
    for (SceneObject* root : SceneObject::Roots()) Tagged(root, tag, found);
    return found;
}

// Paired parts are siblings with equal names, and the search only looks behind the given one.
// Called with the first of a pair it returns the second; called with the second it returns null,
// as it does for a part without a parent.
SceneObject* CarHelper::GetMirrorPartial(SceneObject* partial) {
    Transform* parent = partial ? partial->GetTransform()->Parent() : nullptr;
    if (!parent) return nullptr;
    for (int i = partial->GetTransform()->GetSiblingIndex() + 1; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i)->GetSceneObject()->Name() == partial->Name())
            return parent->GetChild(i)->GetSceneObject();
    return nullptr;
}

// The pointer leads into the stored profile, so it must not be kept across UnLoad or another Load.
const PartGroupSetting* CarHelper::GetPartGroup(std::string_view groupCode) {
    if (!state.setting) return nullptr;
    const auto group = std::find_if(state.setting->PartGroups.begin(), state.setting->PartGroups.end(),
                                    [&](const PartGroupSetting& g) { return g.Code == groupCode; });
    return group == state.setting->PartGroups.end() ? nullptr : &*group;
}

// The folder here is the first field exactly as written: "x12_3" is looked up at "body/x12/x12_3",
// whereas GetPartialById strips the "x". Parts that are not found are skipped, so the result can
// be shorter than the group, and inactive parts are included.
std::vector<SceneObject*> CarHelper::GetPartialsByGroup(SceneObject* car, std::string_view partGroupCode) {
    std::vector<SceneObject*> partials;
    if (const PartGroupSetting* group = GetPartGroup(partGroupCode); group && car)
        for (const std::string& id : group->Parts)
            if (SceneObject* partial = At(car, "body/" + std::string(Fields(id).front()) + "/" + id))
                partials.push_back(partial);
    return partials;
}

// Builds a key from the first three fields, each padded to two characters, so that text comparison
// follows the numbers: "2_1" becomes "020100" and "10_1" becomes "100100", and 2 sorts before 10.
// Unpadded, "10" would come first. Missing and empty fields count as "00", and ids that differ
// only from the fourth field on compare equal. Fields longer than two characters are not cut, so
// numeric order holds for up to two digits.
int CarHelper::PartialIdSort(std::string_view xId, std::string_view yId) {
    const auto key = [](std::string_view id) {
        const auto fields = Fields(id);
        std::string key;
        for (size_t i = 0; i < 3; ++i) {
            std::string field(i < fields.size() ? fields[i] : std::string_view());
            if (field.empty()) field = "00";
            if (field.size() < 2) field.insert(0, 2 - field.size(), '0');
            key += field;
        }
        return key;
    };
    return key(xId).compare(key(yId));
}

void CarHelper::UpdateColorConfigs(const std::vector<std::shared_ptr<Configs::ColorConfig>>& configs) {
    for (const auto& record : configs) MergeInto(state.config->PartialsColor, record);
}

void CarHelper::UpdateGlassColorConfig(const std::shared_ptr<Configs::ColorConfig>& colorConfig) {
    MergeInto(state.config->GlassColor, colorConfig);
}

void CarHelper::UpdateInteriorColorConfig(const std::shared_ptr<Configs::ColorConfig>& colorConfig) {
    MergeInto(state.config->InteriorColor, colorConfig);
}

std::vector<std::shared_ptr<Configs::ColorConfig>> CarHelper::GetColorConfigs(std::string_view partialId,
                                                                              bool original) {
    std::vector<SceneObject*> objects;
    // The id "body" takes precedence over the flag. With original set, any other id is read as a
    // paint group code and not as a part id.
    if (partialId == "body")
        objects = GetTaggedPartials("body");
    else if (original)
        objects = GetPartialsByGroup(Car.Get(), partialId);
    else if (SceneObject* partial = GetPartialById(partialId))
        objects.push_back(partial);
    std::vector<std::shared_ptr<Configs::ColorConfig>> records;
    for (SceneObject* object : objects) {
        const auto& colours = state.config->PartialsColor;
        // The empty iterator only gives the conditional expression its second value when there is
        // no list. It is never compared, because the test below checks the list first.
        const auto own = colours ? std::find_if(colours->begin(), colours->end(),
                                                [&](const auto& c) { return c && c->PartialId == object->Name(); })
                                 : decltype(colours->begin()){};
        std::shared_ptr<Configs::ColorConfig> record;
        if (colours && own != colours->end()) {
            record = ColorHelper::Clone(*own);
        } else {
            record = std::make_shared<Configs::ColorConfig>(
                Configs::ColorConfig{.PartialId = object->Name(), .BrandId = -1, .ColorId = -1, .Original = original});
            // A part without its own record is reported in the plan's body paint, not in the
            // colour its material shows. WorkingCopy differs in this and reads the material.
            if (state.config->BodyColor) {
                record->MatCode = state.config->BodyColor->MatCode;
                record->Color = state.config->BodyColor->Color;
            }
        }
        // Set on the copy for both cases, so the record refers to the object found by this call.
        record->Partial = object;
        records.push_back(std::move(record));
    }
    return records;
}

namespace {

// A working copy of the record of the part in the list, or a fresh record of the part's current colour.
std::shared_ptr<Configs::ColorConfig> WorkingCopy(const CarHelper::ColorList& list, SceneObject* partial,
                                                  std::optional<std::string> matCode) {
    if (!partial) return nullptr;
    if (list)
        for (const auto& record : *list)
            if (record && record->PartialId == partial->Name()) {
                // The clone lets a screen edit the colour freely; the plan changes only when the
                // record is passed to the matching Update method.
                auto copy = ColorHelper::Clone(record);
                copy->Partial = partial;
                return copy;
            }
    // With no stored record the colour comes from the part's current material. If the part has no
    // renderer or material, the record is still returned, with its colour left unset.
    auto record = std::make_shared<Configs::ColorConfig>(Configs::ColorConfig{
        .PartialId = partial->Name(), .MatCode = std::move(matCode), .BrandId = -1, .ColorId = -1, .Original = false});
    const auto* renderer = partial->Get<engine::Renderer>();
    if (renderer && renderer->SharedMaterial())
        record->Color = static_cast<std::string>(HSBColor(renderer->SharedMaterial()->GetColor()));
    record->Partial = partial;
    return record;
}

}  // namespace

std::shared_ptr<Configs::ColorConfig> CarHelper::GetGlassColorConfig(std::string_view partialId) {
    // The material code is used only for a fresh record; a stored glass record keeps its own.
    return WorkingCopy(state.config->GlassColor, GetPartialById(partialId), "liangguang");
}

std::shared_ptr<Configs::ColorConfig> CarHelper::GetInteriorColorConfig(std::string_view partialId) {
    // Looks only under the interior root, so without an interior the result is null. A fresh
    // record carries no material code.
    return WorkingCopy(state.config->InteriorColor, GetInteriorPartialById(partialId), std::nullopt);
}

engine::Color CarHelper::GetBodyColor() {
    // Reads the profile and not the plan, so repainting the body does not change the result.
    // Without a profile or paint groups the colour is clear.
    return state.setting && !state.setting->PartGroups.empty() ? state.setting->PartGroups.front().Color.ToColor()
                                                               : engine::Color::Clear();
}

engine::Color CarHelper::GetPartialColor(std::string_view partialId, bool) {
    const SceneObject* partial = GetPartialById(partialId);
    const auto* renderer = partial ? partial->Get<engine::Renderer>() : nullptr;
    return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor() : engine::Color::Clear();
}

// The second prefix test is needed because "Exhaust_Original" itself starts with "Exhaust_":
// "Exhaust_A" is kept, "Exhaust_Original_A" is not. The kits are returned as copies, in the order
// of the type's list.
std::vector<Models::CarKit> CarHelper::ExhaustPipes() {
    std::vector<Models::CarKit> pipes;
    if (const auto& typeContent = ConfigHelper::CarTypeContent())
        for (const Models::CarKit& kit : typeContent->CarKits)
            if (kit.Code.starts_with("Exhaust_") && !kit.Code.starts_with("Exhaust_Original")) pipes.push_back(kit);
    return pipes;
}

// Unlike ExhaustPipes this returns a pointer to an element of the type's kit list, so it must not
// be used after that list changes or goes away.
const Models::CarKit* CarHelper::ExhaustOriginal() {
    if (const auto& typeContent = ConfigHelper::CarTypeContent())
        for (const Models::CarKit& kit : typeContent->CarKits)
            if (kit.Code.starts_with("Exhaust_Original")) return &kit;
    return nullptr;
}
