/*
 * Switches the glow of the loaded car's lamps and keeps the main camera's glow effect on while any
 * reason for it is set. Prepare fills Lights and the colour table first, since the switching calls
 * search Lights by id and act on the lamp object found for the entry. Opening a light puts a
 * GlowMask on its lamp, and an animated light also gets a clip whose routine swaps the mask's
 * texture until the clip is stopped. Colours and kit textures follow the plan's light records,
 * which ChangeOptional writes before handing them to KitHelper.
 */
#include "Helper/LightingHelper.h"

#include <algorithm>

#include "Common/GlowEffect.h"
#include "Common/GlowMask.h"
#include "Helper/BaseAssetHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/KitHelper.h"
#include "Models/SettingTables.h"
#include "engine/Engine.h"
#include "engine/Render/Renderer.h"
#include "engine/Time.h"

using engine::SceneObject;

std::vector<engine::Rgba8> LightingHelper::LightColors;
std::vector<LightSetting> LightingHelper::Lights;
int LightingHelper::glowType = 0;
const Optional* LightingHelper::Partial = nullptr;
const Optional* LightingHelper::Optional = nullptr;
int LightingHelper::BrandIndex = -1;
bool LightingHelper::NotAllowCloseGlow = false;
std::map<std::string, std::shared_ptr<LightClip>> LightingHelper::lightClips;
std::vector<const Optional*> LightingHelper::optionals;

// The comma operator makes the flag true once the hook is registered, so the registration runs as
// part of static initialization.
const bool LightingHelper::resetRegistered = (engine::Engine::AddResetHook([] {
                                                  LightColors.clear();
                                                  Lights.clear();
                                                  glowType = 0;
                                                  Partial = Optional = nullptr;
                                                  BrandIndex = -1;
                                                  NotAllowCloseGlow = false;
                                                  lightClips.clear();
                                                  optionals.clear();
                                              }),
                                              true);

void LightingHelper::Prepare() {
    LightColors = SettingTables::LightColors();
    // Emptying the map stops no running PlayAnimation: the routine shares ownership of its clip
    // and goes on until its mask is gone.
    lightClips.clear();
    // Switching changes Open in this copy, so the profile's own list keeps its flags. Without a
    // profile the list is empty and the switches find nothing.
    Lights = CarHelper::Setting() ? CarHelper::Setting()->Lights : std::vector<LightSetting>{};
}

engine::Routine LightingHelper::Init() {
    const auto plan = CarHelper::Config();
    if (!plan || !plan->LightOptionals) co_return;
    // A copy: applying a record may change the plan's list.
    const auto records = *plan->LightOptionals;
    // Records are applied one after another, each load awaited before the next starts. The lambda
    // holds the record by shared pointer, which keeps it alive even if the plan drops it during
    // the download.
    for (const auto& record : records) {
        if (!record) continue;
        const std::string code = record->KitCode.value_or("");
        if (const Models::CarKit* kit = ConfigHelper::GetLightKitByCode(code); kit && !kit->Bundle.empty()) {
            // Named before it is awaited: g++ 12 destroys the temporaries of an awaited call twice.
            auto loading = KitHelper::LoadBundle(
                *kit, [record](std::shared_ptr<KitBundleHelper> bundle) { KitHelper::InitOptional(*record, bundle); });
            co_await std::move(loading);
        } else if (code == "Original" || code == "None")
            KitHelper::InitOptional(*record, nullptr);
        else
            FeedbackHelper::ReportLog("无效车灯资源！" + code);
    }
}

namespace {

// The glow effect of the main camera, added switched off when the camera has none yet; none without
// a main camera.
GlowEffect* MainGlow() {
    // The camera is looked up on each call, so a changed main camera gets its own effect. Even a
    // query such as MainGlowOn may add the component, which is why it starts switched off.
    engine::Camera* camera = CameraHelper::Main.Get();
    if (!camera) return nullptr;
    if (auto* glow = camera->Get<GlowEffect>()) return glow;
    auto* glow = camera->GetSceneObject()->Add<GlowEffect>();
    glow->SetEnabled(false);
    return glow;
}

}  // namespace

// The app has no AR camera yet: the glow follows the reasons on the main camera alone.
void LightingHelper::EnableGlow(int flags) {
    // Reasons are bits, so setting one twice changes nothing. The bits are kept even when there is
    // no main camera to show the glow.
    glowType |= flags;
    if (glowType == 0) return;
    if (GlowEffect* glow = MainGlow(); glow && !glow->Enabled()) glow->SetEnabled(true);
}

void LightingHelper::DisableGlow(int flags) {
    // With Light and Decal set (3), clearing Light (1) leaves 2 and the glow stays on; clearing
    // Decal as well gives 0 and turns it off.
    glowType &= ~flags;
    if (glowType != 0) return;
    if (GlowEffect* glow = MainGlow(); glow && glow->Enabled()) glow->SetEnabled(false);
}

bool LightingHelper::MainGlowOn() {
    const GlowEffect* glow = MainGlow();
    return glow && glow->Enabled();
}

// --- lights

namespace {

constexpr float kFramesPerSecond = 16;

// The underscore counts: "52_1" is a chassis light, "52" is not.
bool IsChassisLight(std::string_view id) { return id.starts_with(LightingHelper::ChassisLights); }
// A cookie with a dot is a single picture file, one without is a folder of frames: "a.png" is
// still, "a" is animated.
bool IsAnimated(const LightSetting& light) { return light.Cookie.find('.') == std::string::npos; }

// The pointer leads into the Lights vector, so adding or removing an entry invalidates it; look
// the light up again afterwards.
LightSetting* FirstLight(std::string_view id) {
    auto& lights = LightingHelper::Lights;
    const auto at = std::find_if(lights.begin(), lights.end(), [&](const LightSetting& l) { return l.Id == id; });
    return at == lights.end() ? nullptr : &*at;
}

bool AnyOn() {
    return std::any_of(LightingHelper::Lights.begin(), LightingHelper::Lights.end(),
                       [](const LightSetting& l) { return l.Open; });
}

std::shared_ptr<Configs::LightConfig> LightRecord(std::string_view id) {
    const auto plan = CarHelper::Config();
    if (!plan || !plan->LightOptionals) return nullptr;
    // Ids must match whole, and a record without a PartialId matches none.
    for (const auto& record : *plan->LightOptionals)
        if (record && record->PartialId == id) return record;
    return nullptr;
}

// The kit bundle of the record's kit, when it is loaded.
std::shared_ptr<KitBundleHelper> RecordBundle(const std::shared_ptr<Configs::LightConfig>& record) {
    if (!record) return nullptr;
    // Uses find rather than the index operator, which would insert an empty bundle for an unknown
    // code.
    const auto at = KitHelper::Bundles.find(record->KitCode.value_or(""));
    return at == KitHelper::Bundles.end() ? nullptr : at->second;
}

engine::Color PaletteColor(int index) {
    const auto& colors = LightingHelper::LightColors;
    // An index outside the table, negative ones included, gives white, so a plan's stored colour
    // can't read past the end.
    if (index < 0 || index >= static_cast<int>(colors.size())) return engine::Color::White();
    const engine::Rgba8 c = colors[static_cast<size_t>(index)];
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// A chassis light's body colour: the tint 50 darker on the 0-255 scale, opaque.
void TintChassis(SceneObject* lamp, engine::Color tint) {
    auto* renderer = lamp->Get<engine::Renderer>();
    if (!renderer || !renderer->GetMaterial()) return;
    // Full brightness 1.0 becomes 205/255, about 0.8; anything below 50/255 is clamped to 0
    // instead of going negative.
    const auto darker = [](float v) { return std::max(0.0f, v * 255.0f - 50.0f) / 255.0f; };
    renderer->GetMaterial()->SetColor("_Color", {darker(tint.r), darker(tint.g), darker(tint.b), 1});
}

template <class T>
void DropNulls(std::vector<T>& list) {
    std::erase(list, nullptr);
}

}  // namespace

void LightingHelper::Light(SceneObject* lamp, const LightSetting& light) {
    auto* mask = lamp->Add<GlowMask>();
    GlowMask::Entry& entry = mask->entries.front();
    const auto record = LightRecord(light.Id);
    // The record's kit bundle matters just for cookies shipped in a bundle; the others come from
    // the base assets.
    const auto kitBundle = light.BagCookie ? RecordBundle(record) : nullptr;
    if (!IsAnimated(light)) {
        if (light.BagCookie) {
            const std::string name = "Cookies/" + light.Cookie;
            if (kitBundle) entry.texture = kitBundle->Load<engine::Texture2D>(name);
            // A still cookie the kit bundle lacks is taken from the car's own bundle. The animated
            // branch has no such second try: it picks one source by whether the kit bundle is
            // loaded.
            if (!entry.texture) entry.texture = CarHelper::Load<engine::Texture2D>(name);
        } else {
            // Base assets are named without extension, so "a.png" loads "Lights/a".
            entry.texture =
                BaseAssetHelper::Load<engine::Texture2D>("Lights/" + light.Cookie.substr(0, light.Cookie.rfind('.')));
        }
    } else {
        auto clip = std::make_shared<LightClip>();
        if (light.BagCookie)
            clip->Textures = kitBundle ? kitBundle->LoadAll<engine::Texture2D>("Cookies/" + light.Cookie)
                                       : CarHelper::LoadAll<engine::Texture2D>("Cookies/" + light.Cookie);
        else
            clip->Textures = BaseAssetHelper::LoadAll<engine::Texture2D>("Lights/" + light.Cookie);
        // Done before the routine starts, so the frame count it divides by covers real textures
        // alone.
        DropNulls(clip->Textures);
        // Kept by light id so that Unlight can find the clip and stop it.
        lightClips[light.Id] = clip;
        CoroutineHelper::StartCoroutine(PlayAnimation(clip, mask));
    }
    // The plan's colour wins over the light's default; both are indices into LightColors.
    entry.glowColor = PaletteColor(record ? record->Color : light.DefaultColor);
    mask->Refresh();
    if (IsChassisLight(light.Id)) {
        if (auto* renderer = lamp->Get<engine::Renderer>()) renderer->SetEnabled(true);
        TintChassis(lamp, entry.glowColor);
    }
}

void LightingHelper::Unlight(SceneObject* lamp, const LightSetting& light) {
    if (IsChassisLight(light.Id))
        if (auto* renderer = lamp->Get<engine::Renderer>()) renderer->SetEnabled(false);
    // A still light's mask is destroyed at once. An animated one is left to its routine, which
    // sees IsPlaying false at its next wake-up, up to a sixteenth of a second later, and destroys
    // the mask itself.
    if (!IsAnimated(light)) {
        if (auto* mask = lamp->Get<GlowMask>()) engine::Object::DestroyNow(mask);
    } else if (const auto clip = lightClips.find(light.Id); clip != lightClips.end()) {
        clip->second->IsPlaying = false;
        lightClips.erase(clip);
    }
}

engine::Routine LightingHelper::PlayAnimation(std::shared_ptr<LightClip> clip, engine::Ref<GlowMask> mask) {
    while (clip->IsPlaying && mask) {
        // Every animated light shows the frame of the current sixteenth of a second.
        if (!clip->Textures.empty()) {
            // The frame comes from the clock and not from a counter, so clips with equally many
            // frames stay in step whenever they were started. At 2.5 seconds the number is 40,
            // which in a clip of 12 textures shows texture 4.
            const auto frame = static_cast<size_t>(engine::Time::UnscaledTime() * kFramesPerSecond);
            mask->entries.front().texture = clip->Textures[frame % clip->Textures.size()];
        }
        co_await engine::WaitRealSeconds{1 / kFramesPerSecond};
    }
    // Reached with a live mask when the clip was stopped; if the mask went away first, there is
    // nothing left to destroy.
    if (mask) engine::Object::DestroyNow(mask.Get());
}

// The entry a switch acts on: the lens stands in for "50_1" when the car has one.
LightSetting* LightingHelper::Switched(const std::string& id) {
    // "50_1" must itself be in Lights, otherwise the result is null even when the lens is there.
    LightSetting* light = FirstLight(id);
    if (light && id == "50_1")
        if (LightSetting* lens = FirstLight(Lens)) light = lens;
    return light;
}

void LightingHelper::OpenLight(const std::string& id) {
    // The lens is refused under its own id and opens through "50_1". CloseLight has no such check,
    // so the lens can be closed by either id.
    if (id == Lens) return;
    LightSetting* light = FirstLight(id);
    // Tests the entry of the given id before the lens replaces it: a "50_1" that is already lit
    // must not light the lens as well.
    if (!light || light->Open) return;
    light = Switched(id);
    if (light->Open) return;
    SceneObject* lamp = CarHelper::GetPartialById(light->Id);
    // Leaves Open false, so a later call can still light the lamp once its part exists.
    if (!lamp) return;
    Light(lamp, *light);
    light->Open = true;
    if (AnyOn()) EnableGlow(GlowType::Light);
}

void LightingHelper::CloseLight(const std::string& id) {
    LightSetting* light = Switched(id);
    if (!light || !light->Open) return;
    SceneObject* lamp = CarHelper::GetPartialById(light->Id);
    if (!lamp) return;
    Unlight(lamp, *light);
    light->Open = false;
    // While NotAllowCloseGlow holds, the Light bit stays set. Resetting that flag does not clear
    // the bit by itself; that takes another DisableGlow.
    if (!AnyOn() && !NotAllowCloseGlow) DisableGlow(GlowType::Light);
}

void LightingHelper::OpenAllLights() {
    // The ids are copied first, so the loop doesn't walk Lights while the switches work on it.
    std::vector<std::string> ids;
    for (const LightSetting& light : Lights) ids.push_back(light.Id);
    for (const std::string& id : ids) OpenLight(id);
}

void LightingHelper::CloseAllLights() {
    std::vector<std::string> ids;
    for (const LightSetting& light : Lights) ids.push_back(light.Id);
    for (const std::string& id : ids) CloseLight(id);
}

void LightingHelper::UpdateLight(const std::string& id, bool on) {
    // Looks up the exact id without the lens rule, so a lit lens has to be named as "50_8". The
    // glow reasons are not touched either.
    const LightSetting* light = FirstLight(id);
    if (!light || !light->Open) return;
    SceneObject* lamp = CarHelper::GetPartialById(light->Id);
    if (!lamp) return;
    on ? Light(lamp, *light) : Unlight(lamp, *light);
}

void LightingHelper::SetLightColor(SceneObject* lamp, const std::string& id, engine::Color color) {
    auto* mask = lamp ? lamp->Get<GlowMask>() : nullptr;
    if (!mask) return;
    mask->entries.front().glowColor = color;
    mask->Refresh();
    if (IsChassisLight(id)) TintChassis(lamp, color);
}

void LightingHelper::AddLightSetting(const std::vector<LightSetting>& list, const std::string& id) {
    if (FirstLight(id)) return;
    const auto at = std::find_if(list.begin(), list.end(), [&](const LightSetting& l) { return l.Id == id; });
    if (at != list.end()) Lights.push_back(*at);
}

void LightingHelper::RemoveLightSetting(const std::string& id) {
    if (!FirstLight(id)) return;
    // Has to come before the erase, because CloseLight needs the entry to find the lamp and to
    // stop a running clip.
    CloseLight(id);
    const auto at = std::find_if(Lights.begin(), Lights.end(), [&](const LightSetting& l) { return l.Id == id; });
    if (at != Lights.end()) Lights.erase(at);
}

// --- light options

std::vector<const Optional*> LightingHelper::UpdateOptionals() {
    optionals.clear();
    if (!Partial) return optionals;
    // Partial is passed as a list of one. The callback gives the position of the recorded brand,
    // or -1 when the plan has no record for the option. The type is written ::Optional because the
    // member of that name hides it inside the class.
    optionals = FlattenOptionals(std::span(Partial, 1), [](const ::Optional& option) {
        const auto record = LightRecord(option.Id);
        return record ? option.BrandPosition(record->KitCode.value_or("")) : -1;
    });
    return optionals;
}

void LightingHelper::ChangeOptional(int index, const std::shared_ptr<KitBundleHelper>& bundle) {
    const auto plan = CarHelper::Config();
    if (!Optional || !plan || index < 0 || index >= static_cast<int>(Optional->Brands.size())) return;
    const std::string& part = Optional->Id;
    if (!plan->LightOptionals)
        plan->LightOptionals = std::make_shared<std::vector<std::shared_ptr<Configs::LightConfig>>>();
    auto& records = *plan->LightOptionals;
    // A new brand makes the choices for the part's sub-options obsolete: for part "52" the record
    // "52_1" goes, while "52" and "520" stay. Null records are dropped too.
    std::erase_if(records, [&](const auto& r) { return !r || r->PartialId.value_or("").starts_with(part + "_"); });
    // An existing record is reused, so the colour chosen for the part survives a change of brand.
    auto record = LightRecord(part);
    if (!record) record = records.emplace_back(std::make_shared<Configs::LightConfig>());
    record->KitCode = Optional->Brands[static_cast<size_t>(index)];
    record->PartialId = part;
    KitHelper::ChangeOptional(*record, bundle);
}
