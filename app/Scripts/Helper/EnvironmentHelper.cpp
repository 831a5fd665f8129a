/*
 * Swaps the environment scene that is loaded additively around the car. ChangeEnvironment starts
 * LoadScene, which fetches the bundle, fades to black, unloads the old scene, loads the new one
 * and lets ActiveScene pick up its reflection textures. isLoading admits one switch at a time; a
 * request made meanwhile waits in pending until EndSwitch, so a running switch has to finish
 * through EndSwitch. The old bundle stays in lastBundleHelper until its scene is unloaded, so that
 * an earlier failure can put it back. For the car's reflections, materials are collected by the
 * names of the current textures, so collecting comes before ActiveScene and ChangeHDR after it.
 */
#include "Helper/EnvironmentHelper.h"

#include <cmath>

#include "Common/CameraFade.h"
#include "Common/GlowEffect.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/CoroutineHelper.h"
#include "Helper/FeedbackHelper.h"
#include "Helper/ShadowHelper.h"
#include "Utility/InputHelper.h"
#include "Web/Helper/EventHelper.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Render/Renderer.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

using namespace engine;

EnvironmentHelper::Type EnvironmentHelper::EnvironmentType = EnvironmentHelper::Type::None;
std::shared_ptr<BundleHelper> EnvironmentHelper::bundleHelper;
std::shared_ptr<BundleHelper> EnvironmentHelper::lastBundleHelper;
bool EnvironmentHelper::isLoading = false;
std::shared_ptr<Texture> EnvironmentHelper::reflectionRM;
std::shared_ptr<Texture> EnvironmentHelper::reflectionRM2;
std::vector<std::shared_ptr<Material>> EnvironmentHelper::materialsRM;
std::vector<std::shared_ptr<Material>> EnvironmentHelper::materialsRM2;
int EnvironmentHelper::environmentId = -1;
int EnvironmentHelper::lastEnvironmentId = -1;
Ref<SceneObject> EnvironmentHelper::guangQuan;
std::optional<EnvironmentHelper::EnvironmentScene> EnvironmentHelper::scene;
std::optional<EnvironmentHelper::Request> EnvironmentHelper::pending;

// The comma operator registers the hook during static initialisation and then yields true. The
// hook returns the statics above to their initial values, so a new static needs a line here too.
const bool EnvironmentHelper::resetRegistered = (Engine::AddResetHook([] {
                                                     EnvironmentType = Type::None;
                                                     bundleHelper.reset();
                                                     lastBundleHelper.reset();
                                                     isLoading = false;
                                                     reflectionRM.reset();
                                                     reflectionRM2.reset();
                                                     materialsRM.clear();
                                                     materialsRM2.clear();
                                                     environmentId = lastEnvironmentId = -1;
                                                     guangQuan = nullptr;
                                                     scene.reset();
                                                     pending.reset();
                                                 }),
                                                 true);

namespace {

constexpr float kFadeSeconds = 0.5f;
const char* const kReflectiveShaders[] = {"Custom Shader/PBS_CarShading_Opaque",
                                          "Custom Shader/PBS_CarShading_Transparent", "Custom Shader/PBS_Rim_Opaque"};

// The full shader name has to match; other materials on the car keep their cubemaps.
bool IsReflective(const Material& material) {
    for (const char* name : kReflectiveShaders)
        if (material.GetShader().Name() == name) return true;
    return false;
}

void Report(const EnvironmentHelper::Progress& progress, float value) {
    if (progress) progress(value);
}

// The alpha of a fade overlay tweened between two values; the in-sine curve is worked out here.
Tween FadeAlpha(CameraFade* fade, float from, float to, Ease ease, bool inSine) {
    return Tweens::To(0.0f, 1.0f, kFadeSeconds,
                      [fade, from, to, inSine](float t) {
                          // The in-sine curve starts slowly: at t = 0.5 it gives about 0.29, so a
                          // fade from 1 to 0 is still at alpha 0.71. It is used with linear
                          // easing, so that only one curve takes effect.
                          const float eased = inSine ? 1 - std::cos(t * Math::PI / 2) : t;
                          fade->color = {0, 0, 0, from + (to - from) * eased};
                      })
        .SetEase(ease)
        .SetTarget(fade);
}

// Fades out and removes an overlay once it is transparent again.
void FadeOut(CameraFade* fade) {
    if (!fade) return;
    // The overlay may be destroyed before the tween completes, so the callback tests a Ref instead
    // of keeping the bare pointer.
    Ref<CameraFade> kept(fade);
    FadeAlpha(fade, 1, 0, Ease::Linear, true).OnComplete([kept] {
        if (kept) Object::Destroy(kept.Get());
    });
}

}  // namespace

// The fade overlays of one switch, on the main camera and on the compare camera when it is open.
class EnvironmentHelper::Fade {
public:
    // Takes or adds the overlays; fades them to black when an environment scene is shown.
    Tween Begin(bool sceneShown) {
        main_ = CameraFade::Of(CameraHelper::Main.Get());
        mirror_ = CameraFade::Of(CameraHelper::Mirror.Get());
        started_ = true;
        // Nothing glows through the black; the reasons stay as they are.
        if (CameraHelper::Main) glow_ = CameraHelper::Main->Get<GlowEffect>();
        // The glow is remembered only if it was on, so that Finish does not switch on one that was
        // already off.
        if (glow_ && glow_->Enabled())
            glow_->SetEnabled(false);
        else
            glow_ = nullptr;
        // With no scene to hide, an empty tween is returned and there is no darkening to wait for.
        if (!sceneShown) return {};
        // The default ease of the tween library.
        if (mirror_) FadeAlpha(mirror_.Get(), 0, 1, Ease::OutQuad, false);
        // Only the main camera's tween is returned. The compare camera's fade starts together with
        // it and has the same length, so waiting for one covers both.
        return main_ ? FadeAlpha(main_.Get(), 0, 1, Ease::OutQuad, false) : Tween{};
    }
    // The finishing step: back to transparent, not waited for; nothing for the first environment.
    void Finish() {
        // started_ makes this harmless when Begin was not called, and a second call does nothing.
        if (!started_) return;
        started_ = false;
        FadeOut(main_.Get());
        FadeOut(mirror_.Get());
        if (glow_) glow_->SetEnabled(true);
    }

private:
    Ref<CameraFade> main_, mirror_;
    Ref<GlowEffect> glow_;  // switched off for the fade
    bool started_ = false;
};

// A type number not listed here gives None.
EnvironmentHelper::Type EnvironmentHelper::TypeOf(int serverType) {
    switch (serverType) {
        case 0: return Type::Panoramic;
        case 1: return Type::Photograph;
        case 2: return Type::AR;
        default: return Type::None;
    }
}

// The switch and the cover lookup both build the name here, so the cover is found under the name
// its download was stored with.
std::string EnvironmentHelper::CacheName(const Models::Environment& environment) {
    return CacheHelper::GetCacheName(AssetType::Environment, environment.Id, environment.Bundle, -1);
}

void EnvironmentHelper::ChangeEnvironment(int id, Progress progress, Loaded loaded) {
    // While AR is shown the value is left alone, so it still names the environment from before AR.
    if (EnvironmentType != Type::AR) lastEnvironmentId = environmentId;
    // The environment already shown is not loaded again, and loaded is not called for it.
    if (id == environmentId) return;
    CoroutineHelper::StartCoroutine(LoadScene(id, std::move(progress), std::move(loaded)));
}

// Takes the first panoramic environment, without testing whether it is already shown. With an
// empty list nothing starts and neither callback is called.
void EnvironmentHelper::ChangeEnvironment(Progress progress, Loaded loaded) {
    const auto& panoramic = ConfigHelper::PanoEnvironments();
    if (panoramic.empty()) {
        Debug::LogWarning("no panoramic environment to load");
        return;
    }
    if (EnvironmentType != Type::AR) lastEnvironmentId = environmentId;
    CoroutineHelper::StartCoroutine(LoadScene(panoramic.front().Id, std::move(progress), std::move(loaded)));
}

// Valid only while the old scene is still loaded, that is, before LoadScene unloads it. It also
// ends the switch, so callers must not call EndSwitch again.
void EnvironmentHelper::RestoreLastBundle() {
    bundleHelper = std::move(lastBundleHelper);
    lastBundleHelper.reset();
    EndSwitch();
}

void EnvironmentHelper::EndSwitch() {
    // Cleared first, because the LoadScene started below would otherwise put its own request back
    // into pending.
    isLoading = false;
    if (!pending) return;
    // The request is moved out and pending emptied before the new switch starts, so the same
    // request cannot run twice.
    Request next = std::move(*pending);
    pending.reset();
    // A request for the environment that is now shown is dropped together with its callbacks.
    if (next.id != environmentId)
        CoroutineHelper::StartCoroutine(LoadScene(next.id, std::move(next.progress), std::move(next.loaded)));
}

Routine EnvironmentHelper::LoadScene(int id, Progress progress, Loaded loaded) {
    // There is room for one waiting request: a newer one replaces it, and the replaced callbacks
    // are never called.
    if (isLoading) {
        // Carried out when the running switch ends, so that the last choice is the one shown.
        pending = Request{id, std::move(progress), std::move(loaded)};
        co_return;
    }
    const auto& all = ConfigHelper::Content().Environments;
    const auto found = std::find_if(all.begin(), all.end(), [id](const Models::Environment& e) { return e.Id == id; });
    if (found == all.end() || found->Bundle.empty()) {
        EventHelper::ErrorHandle(-1, "该环境资源未上线！");
        co_return;
    }
    // A copy, because the coroutine suspends several times below and the content list may change
    // meanwhile.
    const Models::Environment record = *found;

    // Kept until the old scene is unloaded; RestoreLastBundle puts it back if the switch fails
    // before that.
    lastBundleHelper = bundleHelper;
    isLoading = true;
    auto bundle = std::make_shared<BundleHelper>(record.Bundle, true, CacheName(record));
    bundleHelper = bundle;
    // Below 1 the value is a download fraction, reported once a frame with negatives raised to 0.
    // From 1 on it is a state: 2 is opened, 3 is failed, and 4 ends the switch without an error
    // message.
    while (bundle->Progress() < 1) {
        Report(progress, std::max(0.0f, bundle->Progress()));
        co_await NextFrame{};
    }
    Report(progress, bundle->Progress());
    if (bundle->Progress() == 4) co_return RestoreLastBundle();
    if (bundle->Progress() == 3) {
        EventHelper::ErrorHandle(-1, "获取环境资源失败！");
        co_return RestoreLastBundle();
    }

    // The fade begins only after the download, so the old environment stays visible while the
    // bytes come in. Each exit after Begin must call Finish, or the picture stays black.
    Fade fade;
    if (environmentId != -1) {
        const Tween fadeIn = fade.Begin(scene.has_value());
        // The lambda refers to fadeIn, which lives in the coroutine's frame and so outlasts the
        // wait.
        const WaitWhile fading{[&fadeIn] { return fadeIn.IsActive(); }};
        co_await fading;
    }
    const WaitWhile opening{[&bundle] { return bundle->Progress() < 2; }};
    co_await opening;
    Report(progress, bundle->Progress());
    if (bundle->Progress() == 4) {
        fade.Finish();
        co_return RestoreLastBundle();
    }
    if (bundle->Progress() == 3) {
        // Bytes that do not open (the cache file is gone again): as a failed download.
        fade.Finish();
        EventHelper::ErrorHandle(-1, "获取环境资源失败！");
        co_return RestoreLastBundle();
    }
    const std::string path = bundle->ScenePath();
    if (path.empty()) {
        fade.Finish();
        EventHelper::ErrorHandle(-1, "找不到场景地址！");
        bundle->Destroy(true);
        co_return RestoreLastBundle();
    }
    // From here there is no way back to the old environment. Its scene is unloaded first and given
    // a frame before its bundle is destroyed. guangQuan belonged to that scene and is dropped with
    // it.
    if (scene) {
        Scenes::UnloadScene(scene->path);
        scene.reset();
        guangQuan = nullptr;
        co_await NextFrame{};
        if (lastBundleHelper) lastBundleHelper->Destroy(true);
        lastBundleHelper.reset();
    }
    scene = LoadAdditive(path);
    fade.Finish();
    if (scene) {
        ActiveScene(*scene);
        environmentId = id;
        EnvironmentType = TypeOf(record.Type);
    }
    InputHelper::SetAlreadyHitUI(false);
    // Called while isLoading is still set, so a ChangeEnvironment made inside the callback goes
    // into pending and is started by EndSwitch.
    if (loaded) loaded(record, path);
    EndSwitch();
}

std::optional<EnvironmentHelper::EnvironmentScene> EnvironmentHelper::LoadAdditive(const std::string& path) {
    // The roots present before the load are noted, and those that are new afterwards are taken as
    // the loaded scene's. This relies on the load being complete when the call returns.
    const std::vector<SceneObject*> before = SceneObject::Roots();
    if (const engine::Result<void> loading = Scenes::LoadSceneAdditive(path); !loading) {
        Debug::LogError("environment scene: " + loading.Error().message);
        return std::nullopt;
    }
    EnvironmentScene loaded{path, {}};
    for (SceneObject* root : SceneObject::Roots())
        if (std::find(before.begin(), before.end(), root) == before.end()) loaded.roots.emplace_back(root);
    return loaded;
}

// Looks at root objects only, not at their children, and skips roots that have been destroyed. The
// first match wins.
SceneObject* EnvironmentHelper::RootOf(const EnvironmentScene& environment, std::string_view name) {
    for (const auto& root : environment.roots)
        if (root && root->Name() == name) return root.Get();
    return nullptr;
}

void EnvironmentHelper::SetLayerRecursively(SceneObject* object, int layer) {
    object->SetLayer(layer);
    Transform* transform = object->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i)
        SetLayerRecursively(transform->GetChild(i)->GetSceneObject(), layer);
}

void EnvironmentHelper::ActiveScene(const EnvironmentScene& environment) {
    const int layer = Layers::ByName("Environment");
    for (const auto& root : environment.roots)
        if (root) SetLayerRecursively(root.Get(), layer);
    // A missing object, renderer or material gives null instead of a texture.
    auto textureOf = [](SceneObject* object) -> std::shared_ptr<Texture> {
        const auto* renderer = object ? object->Get<Renderer>() : nullptr;
        const auto material = renderer ? renderer->SharedMaterial() : nullptr;
        return material ? material->GetTexture("_Tex") : nullptr;
    };
    SceneObject* rm = RootOf(environment, "Reflection_RM");
    SceneObject* rm2 = RootOf(environment, "Reflection_RM_2");
    // Both objects are required. If one is missing, both textures keep their previous values, so
    // the pair does not mix two environments.
    if (rm && rm2) {
        reflectionRM = textureOf(rm);
        reflectionRM2 = textureOf(rm2);
    } else {
        FeedbackHelper::ReportLog("环境中缺少Reflection_RM！");
    }
    guangQuan = RootOf(environment, "guangquan");
    if (guangQuan) guangQuan->SetActive(false);
    ShadowHelper::ChangeBodyShadowAlpha();
}

// Sorts the car's reflective materials by which of the two current textures they use, inactive
// parts included. Textures are compared by name, and a material that matches neither is left out,
// so ChangeHDR does not touch it.
void EnvironmentHelper::CollectMaterialsWithHDR() {
    materialsRM.clear();
    materialsRM2.clear();
    SceneObject* car = CarHelper::Car.Get();
    if (!car) return;
    for (Renderer* renderer : car->GetAllInChildren<Renderer>(Inactive::Included)) {
        const auto material = renderer->SharedMaterial();
        if (!material || !IsReflective(*material)) continue;
        const auto cubemap = material->GetTexture("_CubemapHDR");
        if (!cubemap) continue;
        if (reflectionRM && cubemap->name == reflectionRM->name)
            materialsRM.push_back(material);
        else if (reflectionRM2 && cubemap->name == reflectionRM2->name)
            materialsRM2.push_back(material);
    }
}

void EnvironmentHelper::ChangeHDR() {
    for (const auto& material : materialsRM) material->SetTexture("_CubemapHDR", reflectionRM);
    for (const auto& material : materialsRM2) material->SetTexture("_CubemapHDR", reflectionRM2);
}

// Only the current environment's two textures are searched; another name gives null.
std::shared_ptr<Texture> EnvironmentHelper::GetCubemapHDR(std::string_view name) {
    if (reflectionRM && reflectionRM->name == name) return reflectionRM;
    if (reflectionRM2 && reflectionRM2->name == name) return reflectionRM2;
    return nullptr;
}

// Acts only during the download; a switch that is past it runs on. isLoading is not touched here,
// because LoadScene clears it when it ends.
void EnvironmentHelper::AbortDownload() {
    if (bundleHelper && bundleHelper->Progress() < 1) bundleHelper->Destroy(true);
}

void EnvironmentHelper::AbortDownload(Action<> action) {
    CoroutineHelper::StartCoroutine(YieldAbortDownload(std::move(action)));
}

Routine EnvironmentHelper::YieldAbortDownload(Action<> action) {
    AbortDownload();
    // The action runs only once no switch is in progress, including one that was too far along to
    // be aborted.
    co_await WaitWhile{[] { return isLoading; }};
    if (action) action();
}

// Shows the cover environment just long enough for the callback, then returns to the current one.
// opened is called once on every path, with the current environment when the cover cannot be used.
// environmentId and EnvironmentType do not change.
Routine EnvironmentHelper::OpenCoverEnvironment(Action<> opened) {
    const std::optional<Models::Environment> cover = ConfigHelper::CoverEnvironment();
    if (cover && cover->Id == environmentId) {
        if (opened) opened();
        co_return;
    }
    if (!cover || cover->Bundle.empty() || !BundleHelper::FileExists(cover->Bundle, CacheName(*cover))) {
        Debug::LogWarning("the cover environment is not in the cache: the cover is taken in the current environment");
        if (opened) opened();
        co_return;
    }
    auto coverBundle = std::make_shared<BundleHelper>(cover->Bundle, false, CacheName(*cover));
    // The state is read right after construction, without waiting: a bundle that is not open by
    // then counts as failed.
    const std::optional<EnvironmentScene> coverScene =
        coverBundle->Progress() == 2 ? LoadAdditive(coverBundle->ScenePath()) : std::nullopt;
    if (!coverScene) {
        coverBundle->Destroy(true);
        if (opened) opened();
        co_return;
    }
    co_await NextFrame{};
    // Must come before ActiveScene, while reflectionRM and reflectionRM2 still hold the textures
    // the materials are matched against.
    CollectMaterialsWithHDR();
    SceneObject* model = scene ? RootOf(*scene, "Model") : nullptr;
    // Remembered so that a model that was already hidden is not switched on afterwards.
    const bool hideModel = model && model->ActiveSelf();
    if (hideModel) model->SetActive(false);
    ActiveScene(*coverScene);
    ChangeHDR();
    // Nothing suspends between the two ActiveScene calls, so the callback must do its work before
    // it returns; after that the car has its old reflections again.
    if (opened) opened();
    if (scene) ActiveScene(*scene);
    // The material lists are still those collected above, so the same materials get the current
    // environment's textures back.
    ChangeHDR();
    if (hideModel && model) model->SetActive(true);
    coverBundle->Destroy(true);
    Scenes::UnloadScene(coverScene->path);
    co_await NextFrame{};
}
