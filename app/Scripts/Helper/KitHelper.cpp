/*
 * Swaps parts on the loaded car: whole body kits, single optional parts and exhausts, built as
 * copies under one kit root. These routes share two lists: newObjs holds the copies now on the
 * car, originalObjs the factory nodes hidden for them, and undoing a change destroys the former
 * and reactivates the latter. Prepare has to run before Init, since it makes the kit root and
 * empties the bundle cache. Init replays the saved plan in Loading form, which leaves colour
 * records and decals alone, while later kit and optional changes run in Switching form and update
 * those too.
 */
#include "Helper/KitHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Helper/CacheHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/DecalHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/LightingHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/ShadowHelper.h"
#include "Models/SettingTables.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Engine.h"
#include "engine/WaitReady.h"
#include "engine/Render/Renderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

std::shared_ptr<KitBundleHelper> KitHelper::bundleHelper;
int KitHelper::loadAnimeViewSize = 0;
std::vector<StandardKitMaterial> KitHelper::StandardKitMaterials;
const Optional* KitHelper::OptionalSet = nullptr;
int KitHelper::BrandIndex = -1;
// Loaded bundles by kit code. The awaited loads add an entry only after the download has
// succeeded; a failed bundle is destroyed instead.
std::map<std::string, std::shared_ptr<KitBundleHelper>> KitHelper::Bundles;
// originalObjs is the sole record of which factory nodes to switch back on. Both lists may hold
// references whose object is gone, so loops that use the objects test them first.
std::vector<Ref<SceneObject>> KitHelper::newObjs, KitHelper::originalObjs;
Ref<SceneObject> KitHelper::kitRoot;
std::vector<std::string> KitHelper::partials;
int KitHelper::kitIndex = -1;
std::vector<const Optional*> KitHelper::optionals;
bool KitHelper::initializing = false;
engine::LocalizedString KitHelper::m_Loading{"CS/CarKitsView/加载中"};

// The comma expression registers the hook during static initialisation and then yields true. A
// changing static added to this class needs a line in the hook, or its value outlives an engine
// reset.
const bool KitHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                             bundleHelper.reset();
                                             loadAnimeViewSize = 0;
                                             StandardKitMaterials.clear();
                                             OptionalSet = nullptr;
                                             BrandIndex = -1;
                                             Bundles.clear();
                                             newObjs.clear();
                                             originalObjs.clear();
                                             kitRoot = {};
                                             partials.clear();
                                             kitIndex = -1;
                                             optionals.clear();
                                             initializing = false;
                                         }),
                                         true);

namespace {

// Progress() doubles as a state: below 1 it is the downloaded fraction, at 1 the bundle is still
// loading, and above 1 the wait is over with one of these values.
constexpr float kReady = 2, kFailed = 3, kDestroyed = 4;

bool IsFactoryBrand(std::string_view code) { return code == "Original" || code == "None"; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned parameter matters: std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Whether the asset path holds `name` starting a path segment; with `whole`, also ending the path's
// stem there (followed by the end or a "."), so that "kit/13_1" is not found in "kit/13_10.prefab".
bool PathNames(const std::string& path, const std::string& name, bool whole) {
    // A rejected match moves the search on by one character, so it cannot hide a later good one:
    // "13_1" in "x13_1/13_1.prefab" fails at 1 because of the "x", then matches at 6 after the
    // slash.
    for (size_t at = path.find(name); at != std::string::npos; at = path.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || path[at - 1] == '/') && (!whole || end == path.size() || path[end] == '.')) return true;
    }
    return false;
}

// The template assets of the bundle named `name` (whole) or starting with it, in bundle order.
std::vector<engine::AssetPtr<engine::Template>> Templates(const BundleHelper& bundle, std::string_view name,
                                                          bool whole) {
    // PathNames compares case-sensitively, so a code with capitals would miss lower-case asset
    // paths without this.
    const std::string word = Lower(name);
    std::vector<engine::AssetPtr<engine::Template>> found;
    for (const auto& path : bundle.AssetNames())
        if (PathNames(path, word, whole))
            if (auto asset = bundle.Load<engine::Template>(path)) found.push_back(std::move(asset));
    return found;
}

const KitProfile* ProfileOf(const std::shared_ptr<KitBundleHelper>& bundle) {
    return bundle ? bundle->Profile() : nullptr;
}

std::vector<LightSetting> LightsOf(const KitProfile* profile) {
    return profile ? profile->Lights : std::vector<LightSetting>{};
}

// The code of the last kit material with a part of P; "" when none has.
std::string LastMaterialOf(const KitProfile* profile, std::string_view part) {
    // The loop runs on after a hit, so the later material wins: with A on "13_1" and B on "13_2",
    // asking for "13" gives B.
    std::string code;
    if (profile)
        for (const KitMaterial& material : profile->Materials)
            if (std::any_of(material.Parts.begin(), material.Parts.end(),
                            [&](const KeyValuePair& p) { return KitHelper::IsPartOf(p.Key, part); }))
                code = material.Code;
    return code;
}

// A copy of the template named after it, under the kit root keeping its local pose.
SceneObject* Copy(const engine::Template& asset) {
    SceneObject* copy = engine::Instantiate(asset, KitHelper::KitRoot()->GetTransform());
    // Light settings, colour records and TakeOut go by name, so a copy has to carry the exact
    // template name.
    copy->SetName(asset.Name());
    return copy;
}

// A copy naming one part is that part; a group copy gives its children, last to first, each moved
// under the kit root keeping its world pose, and is destroyed emptied.
template <class Each>
void Spread(SceneObject* copy, Each each) {
    // An underscore marks a single part: "13_1" is used as it is, while "13" is opened up into its
    // children.
    if (copy->Name().find('_') != std::string::npos) {
        each(copy);
        return;
    }
    // Counting down keeps the remaining indexes valid, because SetParent takes the child out of
    // this copy.
    for (int i = copy->GetTransform()->ChildCount() - 1; i >= 0; --i) {
        SceneObject* child = copy->GetTransform()->GetChild(i)->GetSceneObject();
        each(child);
        child->GetTransform()->SetParent(KitHelper::KitRoot()->GetTransform(), engine::KeepPose::World);
    }
    engine::Object::DestroyNow(copy);
}

// Takes out of the list, in order, every object belonging to P after calling `each` on it.
template <class Each>
void TakeOut(std::vector<Ref<SceneObject>>& list, std::string_view part, Each each) {
    // The callback may destroy the object but must not add to the list, which is being walked here
    // and is replaced at the end. Dead references are kept.
    std::vector<Ref<SceneObject>> kept;
    for (auto& object : list) {
        if (object && KitHelper::BelongsTo(object->Name(), part))
            each(object.Get());
        else
            kept.push_back(object);
    }
    list = std::move(kept);
}

// The live objects of a list, for the decal look-ups.
std::vector<SceneObject*> Raw(const std::vector<Ref<SceneObject>>& list) {
    std::vector<SceneObject*> objects;
    for (const auto& object : list)
        if (object) objects.push_back(object.Get());
    return objects;
}

float AngleBetween(engine::Vector3 a, engine::Vector3 b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(engine::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

template <class List>
auto& Records(std::shared_ptr<List>& list) {
    if (!list) list = std::make_shared<List>();
    return *list;
}

}  // namespace

// The character after the prefix has to be an underscore: "13_1" is part of "13" and "13_1_2" of
// "13_1", but "130" is not part of "13". An id counts as part of itself.
bool KitHelper::IsPartOf(std::string_view id, std::string_view part) {
    return id == part || (id.size() > part.size() && id.starts_with(part) && id[part.size()] == '_');
}

// Also accepts extras, whose names put an "x" before a piece's id: "x13_1" belongs to "13", but
// "x13" does not, since its length of 3 is not above 2 + 1.
bool KitHelper::BelongsTo(std::string_view name, std::string_view part) {
    return IsPartOf(name, part) || (name.starts_with("x") && name.size() > part.size() + 1 &&
                                    IsPartOf(name.substr(1), part) && name.substr(1) != part);
}

// --- part matching

std::vector<SceneObject*> KitHelper::GetSimilarParts(SceneObject* root, std::string_view name, bool includeKitParts) {
    // The number of id segments decides the search under the root. "13" gives every child of group
    // 13; "13_1" gives node 13/13_1 plus the group's children starting with "13_1_" or "x13_1_";
    // "13_1_2" gives its node and the "x13_1_2_" extras. Longer ids find nothing there, and a null
    // root is allowed.
    std::vector<SceneObject*> found;
    // An extra replaces nothing by itself, so placing one hides no factory node.
    if (name.starts_with("x")) return found;
    const std::string id(name);
    std::vector<std::string_view> segments;
    for (size_t from = 0;;) {
        const size_t at = name.find('_', from);
        segments.push_back(name.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    const Transform* group = root ? root->GetTransform()->Find(segments.front()) : nullptr;
    const auto children = [](const Transform* parent, auto take, std::vector<SceneObject*>& out) {
        if (!parent) return;
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (SceneObject* child = parent->GetChild(i)->GetSceneObject(); take(child->Name())) out.push_back(child);
    };
    const auto add = [&](const std::string& path) {
        if (Transform* node = root ? root->GetTransform()->Find(path) : nullptr)
            found.push_back(node->GetSceneObject());
    };
    const std::string piece = id + "_", extra = "x" + id + "_";
    if (segments.size() == 1) {
        children(
            group, [](const std::string&) { return true; }, found);
    } else if (segments.size() == 2) {
        add(std::string(segments.front()) + "/" + id);
        children(
            group, [&](const std::string& n) { return n.starts_with(piece) || n.starts_with(extra); }, found);
    } else if (segments.size() == 3) {
        add(std::string(segments.front()) + "/" + id);
        children(
            group, [&](const std::string& n) { return n.starts_with(extra); }, found);
    }
    if (includeKitParts && KitRoot()) {
        const Transform* kit = KitRoot()->GetTransform();
        for (const std::string& own : {id, "x" + id})
            if (Transform* node = kit->Find(own)) found.push_back(node->GetSceneObject());
        children(
            kit, [&](const std::string& n) { return n.starts_with(piece) || n.starts_with(extra); }, found);
    }
    return found;
}

std::vector<SceneObject*> KitHelper::GetSimilarParts(std::string_view name) {
    return GetSimilarParts(CarHelper::CarBody.Get(), name, false);
}

// --- car lifecycle

void KitHelper::Prepare() {
    if (SceneObject* body = CarHelper::CarBody.Get()) kitRoot = SceneObject::Create("kitroot", body->GetTransform());
    StandardKitMaterials = SettingTables::StandardKitMaterials();
    Bundles.clear();
}

// The plan routines name each download before awaiting it: g++ 12 destroys the temporaries of an
// awaited call twice.
engine::Routine KitHelper::Init() {
    // Keeps RestoreColorConfig from repainting until the whole plan has been replayed.
    initializing = true;
    newObjs.clear();
    originalObjs.clear();
    const auto plan = CarHelper::Config();
    kitIndex = -1;
    if (plan && plan->Kit) {
        const std::string code = plan->Kit->Code.value_or("");
        const auto& kits = CarHelper::Kits();
        const auto at = std::find_if(kits.begin(), kits.end(), [&](const Kit& k) { return k.Name == code; });
        // The index and the bundle are looked up separately: a kit missing from the car's list
        // leaves -1 here, yet its bundle is still loaded when ConfigHelper knows the code.
        kitIndex = at == kits.end() ? -1 : static_cast<int>(at - kits.begin());
        if (const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(code); kit && !kit->Bundle.empty()) {
            auto loading = LoadBundle(*kit, [](std::shared_ptr<KitBundleHelper> bundle) { InitKit(bundle); });
            co_await std::move(loading);
        } else {
            FeedbackHelper::ReportLog("无效套件资源！" + code);
        }
    }
    UpdateOptionals();
    // A copy: applying a record may change the plan's list.
    const auto records =
        plan && plan->Optionals ? *plan->Optionals : std::vector<std::shared_ptr<Configs::OptionalConfig>>{};
    // These records run after the body kit has been placed, because an optional part takes the
    // kit's copies of that part off the car again.
    for (const auto& record : records) {
        if (!record) continue;
        const std::string code = record->KitCode.value_or("");
        if (const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(code); kit && !kit->Bundle.empty()) {
            auto loading =
                LoadBundle(*kit, [record](std::shared_ptr<KitBundleHelper> bundle) { InitOptional(*record, bundle); });
            co_await std::move(loading);
        } else if (IsFactoryBrand(code)) {
            // A factory record matters when a kit is on: it removes the kit's copy and shows the
            // factory part.
            InitOptional(*record, nullptr);
        } else {
            FeedbackHelper::ReportLog("无效套件资源！" + code);
        }
    }
    if (const Models::CarKit* exhaust = CarHelper::ExhaustOriginal(); exhaust && !exhaust->Bundle.empty()) {
        // The empty action leaves the exhaust unplaced; this load just puts the bundle in the
        // cache.
        auto loading = LoadBundle(*exhaust, [](std::shared_ptr<KitBundleHelper>) {});
        co_await std::move(loading);
    }
    if (plan && plan->ExhaustConfig) {
        const auto pipes = CarHelper::ExhaustPipes();
        const auto pipe = std::find_if(pipes.begin(), pipes.end(),
                                       [&](const Models::CarKit& k) { return k.Id == plan->ExhaustConfig->Id; });
        if (pipe != pipes.end() && !pipe->Bundle.empty()) {
            auto loading = LoadBundle(*pipe, [](std::shared_ptr<KitBundleHelper>) {});
            co_await std::move(loading);
        }
    }
    initializing = false;
}

void KitHelper::Clear() {
    // Has to come before UnLoad, so that the copies are gone when their bundles are destroyed.
    // Index -1 also clears the Kit record of a plan that is still held.
    SwitchKit(-1, nullptr);
    UnLoad();
}

void KitHelper::UnLoad() {
    for (auto& [code, bundle] : Bundles)
        if (bundle) bundle->Destroy(true);
    Bundles.clear();
    LoadAnimeHelper::Hide();
}

// --- bundles

std::string KitHelper::BundleCache(const Models::CarKit& kit) {
    const auto& item = CarHelper::CarItem;
    return CacheHelper::GetCacheName(AssetType::CarKit, kit.Id, kit.Bundle, item && item->Type ? item->Type->Id : -1);
}

std::shared_ptr<KitBundleHelper> KitHelper::LoadBundle(const Models::CarKit& kit) {
    if (const auto cached = Bundles.find(kit.Code); cached != Bundles.end()) return cached->second;
    auto bundle = std::make_shared<KitBundleHelper>(kit.Bundle, false, BundleCache(kit));
    Bundles[kit.Code] = bundle;
    return bundle;
}

// Takes the kit by value because a reference could dangle across the wait. It reports no error: on
// failure the action is not run, and an awaiting Init carries on with the next record.
engine::Routine KitHelper::LoadBundle(Models::CarKit kit,
                                      std::function<void(std::shared_ptr<KitBundleHelper>)> action) {
    if (const auto cached = Bundles.find(kit.Code); cached != Bundles.end()) {
        action(cached->second);
        co_return;
    }
    auto bundle = std::make_shared<KitBundleHelper>(kit.Bundle, true, true, BundleCache(kit));
    const engine::WaitReady opened{[&bundle] { return bundle->Progress() > 1; }};
    co_await opened;
    if (bundle->Progress() != kReady) {
        bundle->Destroy(true);
        co_return;
    }
    Bundles[kit.Code] = bundle;
    action(bundle);
}

// The load with an overlay and error messages, one at a time. Starting a new one destroys the one
// still running, whose loop then sees kDestroyed and leaves without running its action.
engine::Routine KitHelper::LoadBundle(Models::CarKit kit, Ref<Transform> item,
                                      std::function<void(std::shared_ptr<KitBundleHelper>)> action) {
    // Checked first, so that a kit without a bundle does not cancel a running download.
    if (kit.Bundle.empty()) {
        EventHelper::ErrorHandle(-1, "资源不存在！");
        co_return;
    }
    if (bundleHelper) {
        bundleHelper->Destroy(true);
        bundleHelper.reset();
        if (LoadAnimeHelper::LoadAnimeView()) LoadAnimeHelper::Hide();
    }
    // Looked up after the cancel above: otherwise an older download could finish later and apply
    // its kit over this cached one.
    if (const auto cached = Bundles.find(kit.Code); cached != Bundles.end()) {
        action(cached->second);
        co_return;
    }
    // The local pointer keeps the bundle alive while bundleHelper may be reset or replaced during
    // the wait.
    const auto bundle = std::make_shared<KitBundleHelper>(kit.Bundle, true, true, BundleCache(kit));
    bundleHelper = bundle;
    if (item) {
        LoadAnimeHelper::Show(item.Get(), loadAnimeViewSize);
        LoadAnimeHelper::SetProgressContent("0");
    }
    for (;; co_await engine::NextFrame{}) {
        const float progress = bundle->Progress();
        if (progress == kDestroyed) co_return;  // replaced or aborted: the overlay is no longer ours
        if (progress < 1)
            LoadAnimeHelper::SetProgressContent(std::to_string(static_cast<int>(std::lround(progress * 100))));
        else if (progress == 1)
            LoadAnimeHelper::SetProgressContent(m_Loading.Text());
        else
            break;
    }
    LoadAnimeHelper::Hide();
    if (bundle->Progress() == kFailed) {
        EventHelper::ErrorHandle(-1, "获取资源失败！");
        bundle->Destroy(true);
        // Cleared only while it still holds this bundle, so a newer download keeps its place.
        if (bundleHelper == bundle) bundleHelper.reset();
        co_return;
    }
    Bundles[kit.Code] = bundle;
    // Freed before the action runs, so a load started from inside it does not destroy the bundle
    // just finished.
    if (bundleHelper == bundle) bundleHelper.reset();
    action(bundle);
}

// A bundle that is already ready is left alone, and its waiting loop applies it on its next turn.
// A destroyed one makes that loop leave without touching the overlay, so it is hidden here.
void KitHelper::AbortedDownloadBundle() {
    if (!bundleHelper || bundleHelper->Progress() == kReady) return;
    bundleHelper->Destroy(true);
    bundleHelper.reset();
    LoadAnimeHelper::Hide();
}

// --- body kits

void KitHelper::RemoveColorConfig(const std::string& partialId) {
    const auto plan = CarHelper::Config();
    if (!plan || !plan->PartialsColor) return;
    auto& colours = *plan->PartialsColor;
    const auto at =
        std::find_if(colours.begin(), colours.end(), [&](const auto& c) { return c && c->PartialId == partialId; });
    if (at != colours.end()) colours.erase(at);
}

namespace {

// The plan's body paint put on a working copy of the part's colour record.
std::shared_ptr<Configs::ColorConfig> BodyPaintRecord(const std::string& partialId) {
    // Callers must have checked that a plan is held, as it is dereferenced below. Null means the
    // part has no colour record; a plan without body paint leaves the record's colours as they
    // were.
    const auto records = CarHelper::GetColorConfigs(partialId, false);
    if (records.empty()) return nullptr;
    const auto& record = records.front();
    if (const auto& body = CarHelper::Config()->BodyColor) {
        record->MatCode = body->MatCode;
        record->Color = body->Color;
        record->SubColor = body->SubColor;
    }
    record->Original = false;
    return record;
}

}  // namespace

void KitHelper::RestoreColorConfig(SceneObject* node) {
    if (initializing || !node || !CarHelper::Config()) return;
    ColorHelper::Records records;
    for (auto* renderer : node->GetAllInChildren<engine::Renderer>())
        if (renderer->Enabled() && renderer->GetSceneObject()->CompareTag("body") && renderer->SharedMaterial())
            if (auto record = BodyPaintRecord(renderer->GetSceneObject()->Name())) records.push_back(std::move(record));
    ColorHelper::ChangePaint(records);
}

// Matches on the exact object name, so a part must be named before this call. Body takes
// precedence over NonBody; with neither set, the template's own tag stays.
void KitHelper::InitPartialSetting(SceneObject* part, const KitProfile* profile) {
    if (!profile) return;
    const auto setting = std::find_if(profile->Partials.begin(), profile->Partials.end(),
                                      [&](const PartialSetting& s) { return s.Id == part->Name(); });
    if (setting == profile->Partials.end()) return;
    if (setting->Decal) part->SetLayer(engine::Layers::ByName("Painter"));
    if (setting->Body)
        part->SetTag("body");
    else if (setting->NonBody)
        part->SetTag("nonbody");
}

void KitHelper::ApplyPartialSetting(SceneObject* part, const KitProfile* profile) {
    // Goes first because the test below reads the tag it may set. A part tagged "body" by its
    // template is painted even without a profile.
    InitPartialSetting(part, profile);
    if (!part->CompareTag("body") || !CarHelper::Config()) return;
    if (auto record = BodyPaintRecord(part->Name())) ColorHelper::ChangePaint({record});
}

// Takes off optional parts and exhausts as well as the kit, since they share the lists. Decals,
// lights and colour records are settled while the copies still exist, because those calls need the
// object or its name.
void KitHelper::RestoreFactoryParts() {
    DecalHelper::CheckForModify(Raw(newObjs));
    for (auto& object : newObjs) {
        if (!object) continue;
        LightingHelper::RemoveLightSetting(object->Name());
        RemoveColorConfig(object->Name());
        engine::Object::DestroyNow(object.Get());
    }
    newObjs.clear();
    const auto lights = CarHelper::Lights();
    for (auto& object : originalObjs) {
        if (!object) continue;
        LightingHelper::AddLightSetting(lights, object->Name());
        object->SetActive(true);
        RestoreColorConfig(object.Get());
    }
    DecalHelper::CheckForModify(Raw(originalObjs));
    originalObjs.clear();
}

void KitHelper::HideReplacedParts(const std::string& name, Form form) {
    for (SceneObject* node : GetSimilarParts(name)) {
        // A node hidden earlier is skipped; a second entry would make restoring handle it twice.
        if (std::any_of(originalObjs.begin(), originalObjs.end(), [&](const auto& o) { return o.Get() == node; }))
            continue;
        // Exhaust changes leave lights alone, matching the branch of ChangeExhaust that
        // reactivates nodes without adding any.
        if (form != Form::Exhaust) LightingHelper::RemoveLightSetting(node->Name());
        if (form == Form::Switching) {
            RemoveColorConfig(node->Name());
            DecalHelper::CheckForModify(node);
        }
        originalObjs.emplace_back(node);
        node->SetActive(false);
    }
}

void KitHelper::PlaceKitObject(const engine::Template& asset, const KitProfile* profile, Form form) {
    SceneObject* copy = Copy(asset);
    // Noted before Spread, which destroys a group copy and its name with it.
    if (!copy->Name().starts_with("x")) partials.push_back(copy->Name());
    const auto lights = LightsOf(profile);
    Spread(copy, [&](SceneObject* part) {
        LightingHelper::AddLightSetting(lights, part->Name());
        form == Form::Switching ? ApplyPartialSetting(part, profile) : InitPartialSetting(part, profile);
        newObjs.emplace_back(part);
    });
}

bool KitHelper::SwitchKit(int index, const std::shared_ptr<KitBundleHelper>& bundle) {
    std::vector<engine::AssetPtr<engine::Template>> objects;
    // Everything that can return false is checked before the first change, so a false result means
    // the car and plan are as before. Index -1 needs no bundle and takes the kit off.
    if (index != -1) {
        if (!bundle || index < 0 || index >= static_cast<int>(CarHelper::Kits().size())) return false;
        objects = bundle->LoadAll<engine::Template>();
        if (objects.empty()) return false;
    }
    std::shared_ptr<Configs::KitConfig> record;
    if (index != -1) {
        const std::string& code = CarHelper::Kits()[static_cast<size_t>(index)].Name;
        const Models::CarKit* kit = ConfigHelper::GetCarKitByCode(code);
        record = std::make_shared<Configs::KitConfig>(Configs::KitConfig{
            kit ? kit->Id : 0, code, std::make_shared<std::vector<std::shared_ptr<Configs::KitMaterialConfig>>>()});
    }
    kitIndex = index;
    if (const auto& plan = CarHelper::Config()) plan->Kit = record;
    // The new kit starts from the factory car; copies from the previous kit or from optional parts
    // would otherwise stay beside the new ones.
    RestoreFactoryParts();
    if (record) {
        const KitProfile* profile = bundle->Profile();
        partials.clear();
        for (const auto& object : objects) {
            HideReplacedParts(object->Name(), Form::Switching);
            PlaceKitObject(*object, profile, Form::Switching);
        }
        // Parts without a matching material get no record: with parts "13" and "14" and a material
        // listing just "13_1", one record is added, for "13".
        if (profile && !profile->Materials.empty())
            for (const std::string& name : partials)
                if (std::string code = LastMaterialOf(profile, name); !code.empty())
                    record->Partials->push_back(std::make_shared<Configs::KitMaterialConfig>(
                        Configs::KitMaterialConfig{0, name, std::move(code)}));
        DecalHelper::CheckForModify(Raw(originalObjs));
        DecalHelper::CheckForModify(Raw(newObjs));
    }
    DecalHelper::ReBuildDecal();
    RefreshShadows();
    return true;
}

void KitHelper::InitKit(const std::shared_ptr<KitBundleHelper>& bundle) {
    // Does not restore factory parts first and so relies on Init having emptied both lists. The
    // plan's saved records are left as they are.
    const auto objects = bundle->LoadAll<engine::Template>();
    const KitProfile* profile = bundle->Profile();
    partials.clear();
    if (objects.empty()) return;
    for (const auto& object : objects) {
        HideReplacedParts(object->Name(), Form::Loading);
        PlaceKitObject(*object, profile, Form::Loading);
    }
    RefreshShadows();
}

void KitHelper::RefreshShadows() {
    ShadowHelper::ChangBodyFRSideShadow(true, true);
    ShadowHelper::ChangBodyLRSideShadow();
    ShadowHelper::ReTireSurfaceShadow();
}

// --- optional parts

void KitHelper::UpdateOptionals() {
    optionals.clear();
    if (!CarHelper::Setting()) return;
    const auto plan = CarHelper::Config();
    // The callback returns an option's brand position: its own record comes first, then the plan's
    // kit when that record is absent or names a brand the option lacks, and -1 when neither fits.
    optionals = FlattenOptionals(CarHelper::Optionals(), [&plan](const Optional& option) {
        if (plan && plan->Optionals)
            for (const auto& record : *plan->Optionals)
                if (record && record->PartialId == option.Id) {
                    if (const int position = option.BrandPosition(record->KitCode.value_or("")); position >= 0)
                        return position;
                    break;
                }
        return plan && plan->Kit ? option.BrandPosition(plan->Kit->Code.value_or("")) : -1;
    });
}

void KitHelper::ChangeOptional(int index, const std::shared_ptr<KitBundleHelper>& bundle) {
    const auto plan = CarHelper::Config();
    if (!OptionalSet || !plan || index < 0 || index >= static_cast<int>(OptionalSet->Brands.size())) return;
    BrandIndex = index;
    const std::string& part = OptionalSet->Id;
    auto& records = Records(plan->Optionals);
    // Choosing a whole part replaces the choices for its pieces: "13" drops "13_1" and "13_1_2"
    // but not "130". Null records go as well, which the search on the next line relies on.
    std::erase_if(records, [&](const auto& r) { return !r || r->PartialId.value_or("").starts_with(part + "_"); });
    auto at = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r->PartialId == part; });
    // A copied pointer, not a reference into the list, so the record stays usable after being
    // erased below.
    auto record = at != records.end() ? *at : records.emplace_back(std::make_shared<Configs::OptionalConfig>());
    record->KitCode = OptionalSet->Brands[static_cast<size_t>(index)];
    record->PartialId = part;
    // A factory choice is normally the absence of a record. It is kept when the plan's kit has the
    // part, since Init would otherwise show the kit's copy on the next load.
    if (IsFactoryBrand(*record->KitCode)) {
        const auto kit = plan->Kit ? Bundles.find(plan->Kit->Code.value_or("")) : Bundles.end();
        const KitProfile* profile = kit != Bundles.end() ? ProfileOf(kit->second) : nullptr;
        const bool kitCovers = profile && std::any_of(profile->Partials.begin(), profile->Partials.end(),
                                                      [&](const PartialSetting& s) { return IsPartOf(s.Id, part); });
        if (!kitCovers) std::erase(records, record);
    }
    record->MatCode = LastMaterialOf(ProfileOf(bundle), part);
    ChangeOptional(*record, bundle);
}

void KitHelper::ChangeOptional(const Configs::OptionalConfig& record, const std::shared_ptr<KitBundleHelper>& bundle) {
    ApplyRecord(record, bundle, Form::Switching);
}

void KitHelper::InitOptional(const Configs::OptionalConfig& record, const std::shared_ptr<KitBundleHelper>& bundle) {
    ApplyRecord(record, bundle, Form::Loading);
}

void KitHelper::SetUpOptional(SceneObject* copy, const KitProfile* profile, Form form) {
    if (form == Form::Switching) RestoreColorConfig(copy);
    LightingHelper::AddLightSetting(LightsOf(profile), copy->Name());
    form == Form::Switching ? ApplyPartialSetting(copy, profile) : InitPartialSetting(copy, profile);
    // Chassis lights start out unseen: their renderer is disabled while the object itself stays
    // active.
    if (copy->Name().starts_with(LightingHelper::ChassisLights))
        if (auto* renderer = copy->Get<engine::Renderer>()) renderer->SetEnabled(false);
    if (form == Form::Switching) DecalHelper::CheckForModify(copy);
    newObjs.emplace_back(copy);
}

void KitHelper::ApplyRecord(const Configs::OptionalConfig& record, const std::shared_ptr<KitBundleHelper>& bundle,
                            Form form) {
    const std::string part = record.PartialId.value_or(""), code = record.KitCode.value_or("");
    if (part.empty() || !KitRoot()) return;
    const bool switching = form == Form::Switching;
    // Copies from an earlier choice or from the kit go first, whatever the new brand is. Records
    // and decals are settled before DestroyNow, while the object and its name still exist.
    TakeOut(newObjs, part, [switching](SceneObject* object) {
        LightingHelper::RemoveLightSetting(object->Name());
        if (switching) {
            RemoveColorConfig(object->Name());
            DecalHelper::CheckForModify(object);
        }
        engine::Object::DestroyNow(object);
    });
    if (IsFactoryBrand(code)) {
        const auto lights = CarHelper::Lights();
        TakeOut(originalObjs, part, [&](SceneObject* object) {
            LightingHelper::AddLightSetting(lights, object->Name());
            object->SetActive(true);
            if (switching) {
                RestoreColorConfig(object);
                DecalHelper::CheckForModify(object);
            }
        });
        // The part's light record is dropped on a user change, whereas loading leaves the saved
        // plan as it is.
        if (const auto plan = CarHelper::Config(); switching && plan && plan->LightOptionals) {
            auto& lightRecords = *plan->LightOptionals;
            const auto at = std::find_if(lightRecords.begin(), lightRecords.end(),
                                         [&](const auto& r) { return r && r->PartialId == part; });
            if (at != lightRecords.end()) lightRecords.erase(at);
        }
        if (switching) DecalHelper::ReBuildDecal();
        RefreshShadows();
        return;
    }
    HideReplacedParts(part, form);
    // Codes starting with "@" take their assets from the car's own profile bundle. Lights and tags
    // still come from the bundle passed in, so the profile may be null.
    const std::shared_ptr<BundleHelper> source =
        code.starts_with("@") ? CarHelper::ProfileBundle() : std::static_pointer_cast<BundleHelper>(bundle);
    const KitProfile* profile = ProfileOf(bundle);
    if (source) {
        // With code "K" and part "13_1" this finds the asset "k/13_1", then pieces starting with
        // "k/13_1_" and extras starting with "k/x13_1_". The first search is whole, so "k/13_10"
        // does not match.
        const std::string main = code + "/" + part;
        if (const auto found = Templates(*source, main, true); !found.empty()) {
            SetUpOptional(Copy(*found.front()), profile, form);
            for (const std::string& pieces : {main + "_", code + "/x" + part + "_"})
                for (const auto& piece : Templates(*source, pieces, false)) SetUpOptional(Copy(*piece), profile, form);
        } else if (const size_t cut = part.find('_'); cut != std::string::npos) {
            // Falls back on the group asset: for "13_1" the cut is at 2, giving "k/13". A part
            // without an underscore has no group to fall back on.
            if (const auto groups = Templates(*source, code + "/" + part.substr(0, cut), true); !groups.empty()) {
                // The pieces sit in the group asset: build it once to read their poses.
                SceneObject* group = engine::Instantiate(*groups.front(), KitRoot()->GetTransform());
                const Transform* groupPose = group->GetTransform();
                for (int i = 0; i < groupPose->ChildCount(); ++i) {
                    const Transform* child = groupPose->GetChild(i);
                    if (!BelongsTo(child->GetSceneObject()->Name(), part)) continue;
                    // The copy goes directly under the kit root, so the position and rotation the
                    // child has inside the group are set on it again.
                    SceneObject* copy = engine::Instantiate(child->GetSceneObject(), KitRoot()->GetTransform());
                    copy->SetName(child->GetSceneObject()->Name());
                    copy->GetTransform()->SetPosition(child->Position());
                    copy->GetTransform()->SetRotation(child->Rotation());
                    SetUpOptional(copy, profile, form);
                }
                engine::Object::DestroyNow(group);
            }
        }
    }
    if (switching) DecalHelper::ReBuildDecal();
    RefreshShadows();
}

void KitHelper::ChangeExhaust(const std::string& partialId, const std::string& code,
                              const std::shared_ptr<KitBundleHelper>& bundle) {
    if (!KitRoot()) return;
    TakeOut(newObjs, partialId, [](SceneObject* object) { engine::Object::DestroyNow(object); });
    // A null bundle stands for the factory exhaust: the hidden nodes come back and nothing is
    // placed.
    if (!bundle) {
        TakeOut(originalObjs, partialId, [](SceneObject* object) { object->SetActive(true); });
        return;
    }
    HideReplacedParts(partialId, Form::Exhaust);
    // Here the part comes before the code: part "20" and code "E1" search for "20/e1/20" and for
    // pieces starting with "20/e1/x20_".
    const std::string folder = partialId + "/" + code + "/";
    std::vector<engine::AssetPtr<engine::Template>> assets = Templates(*bundle, folder + partialId, true);
    for (auto& piece : Templates(*bundle, folder + "x" + partialId + "_", false)) assets.push_back(std::move(piece));
    for (const auto& asset : assets) Spread(Copy(*asset), [](SceneObject* part) { newObjs.emplace_back(part); });
}

void KitHelper::FocusOnPartial(const std::string& partialId) {
    // Tries the part itself, then its group in the car body, then a copy under the kit root. An id
    // without an underscore is its own group name.
    SceneObject* part = CarHelper::GetPartialById(partialId);
    if (!part && CarHelper::CarBody)
        if (Transform* group = CarHelper::CarBody->GetTransform()->Find(partialId.substr(0, partialId.find('_'))))
            part = group->GetSceneObject();
    if (!part && KitRoot())
        if (Transform* piece = KitRoot()->GetTransform()->Find(partialId)) part = piece->GetSceneObject();
    if (!part) return;
    // The direction runs from a point 0.5 above the origin to the part.
    const engine::Vector3 v = part->GetTransform()->Position() - engine::Vector3{0, 0.5f, 0};
    float yaw = v.Magnitude() < 1e-15f ? 0 : AngleBetween(v, {0, 0, -1});
    // AngleBetween has no sign, so x gives the side: (1, 0, 0) makes 90 degrees with -z and yields
    // a yaw of -90, while (-1, 0, 0) yields 90.
    if (v.x > 0) yaw = -yaw;
    // The angle from straight up becomes a height over the horizon: (0, 0, -1) is 90 from up and
    // gives 0, and (0, 1, -1) gives 45.
    const float pitch = 90 - AngleBetween(v, {0, 0.5f, 0});
    CameraHelper::Angle({yaw, pitch});
}
