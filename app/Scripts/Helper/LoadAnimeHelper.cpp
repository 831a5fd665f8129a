/*
 * Re-parents one cached view from widget to widget and steps its image through numbered sprite
 * names in a single coroutine. Show builds or moves the view and starts FrameRoutine, which loops
 * while IsRunning holds; Hide and Close clear isRunning and stop it. The methods share the static
 * references, the frame names and the counters, which Forget empties in Close and in the engine's
 * reset hook. ShowDownload puts a percentage text on top of Show.
 */
#include "Helper/LoadAnimeHelper.h"

#include <cmath>
#include <cstdio>

#include "Helper/BundleHelper.h"
#include "Helper/CoroutineHelper.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"

using namespace engine;

Ref<RectTransform> LoadAnimeHelper::loadAnimeView;
Ref<Transform> LoadAnimeHelper::CacheParent;
Ref<CanvasGroup> LoadAnimeHelper::CanvasFader;
Ref<Image> LoadAnimeHelper::LoadingImage;
Ref<Text> LoadAnimeHelper::Progress;
std::array<std::string, LoadAnimeHelper::FrameCount> LoadAnimeHelper::Sprites;
int LoadAnimeHelper::SpriteIndex = 0;
int LoadAnimeHelper::CurrentSize = 0;
bool LoadAnimeHelper::isRunning = false;
RoutineHandle LoadAnimeHelper::frameRoutine;
// The comma expression registers the hook during static initialisation and yields true, so the
// constant exists just to trigger the call.
const bool LoadAnimeHelper::resetRegistered = (Engine::AddResetHook([] {
                                                   isRunning = false;
                                                   frameRoutine = {};
                                                   Forget();
                                               }),
                                               true);

namespace {
std::string FrameName(int index) {
    // Index 7 gives "UI/Loading/07": eleven characters, two digits and the terminator take 14 of
    // the 16 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "UI/Loading/%02d", index);
    return name;
}
}  // namespace

void LoadAnimeHelper::Show(Transform* targetParent, int size) {
    // A parked or new indicator starts over; a running one, shown again on every progress report,
    // keeps its one frame routine and its frame.
    const bool restart = !IsRunning();
    if (loadAnimeView) {
        loadAnimeView->SetParent(targetParent, KeepPose::Local);
        if (restart) SpriteIndex = 0;
        if (size > 0 && size != CurrentSize) Resize(size);
        // Hide leaves alpha at 0, so a reused view has to be made opaque again.
        if (CanvasFader) CanvasFader->alpha = 1;
    } else {
        SceneObject* canvas = SceneObject::Find("/UICanvas");
        if (!canvas) {
            Debug::LogWarning("无法获取UI主画布");
            return;
        }
        CacheParent = canvas->GetTransform();
        auto source = Resources::LoadTemplate("UI/LoadAnimeView");
        if (!source) {
            Debug::LogWarning("无法获取加载动画预制件");
            return;
        }
        SceneObject* view = Instantiate(*source, targetParent);
        loadAnimeView = dynamic_cast<RectTransform*>(view->GetTransform());
        CanvasFader = view->Get<CanvasGroup>();
        if (CanvasFader) CanvasFader->alpha = 1;
        LoadingImage = view->GetTransform()->Find<Image>("Image");
        Progress = view->GetTransform()->Find<Text>("Progress");
        Sprites = {};
        SpriteIndex = 0;
        CurrentSize = 0;
        if (size > 0) Resize(size);
    }
    isRunning = true;
    // A view destroyed with its widget can be replaced within the old routine's 0.03 s wait. That
    // routine would then find IsRunning true again and advance SpriteIndex alongside the new one,
    // so it is stopped first.
    if (restart || !frameRoutine) {
        CoroutineHelper::StopCoroutine(frameRoutine);
        frameRoutine = CoroutineHelper::StartCoroutine(FrameRoutine());
    }
}

void LoadAnimeHelper::SetProgressContent(const std::string& progressContent) {
    if (loadAnimeView && Progress) Progress->text = progressContent;
}

void LoadAnimeHelper::Hide() {
    // Passing this test also means loadAnimeView is not null, which SetParent below relies on.
    if (!IsRunning()) return;
    isRunning = false;
    if (CanvasFader) CanvasFader->alpha = 0;
    CoroutineHelper::StopCoroutine(frameRoutine);
    loadAnimeView->SetParent(CacheParent, KeepPose::Local);
}

void LoadAnimeHelper::Close() {
    if (!IsRunning()) return;
    isRunning = false;
    CoroutineHelper::StopCoroutine(frameRoutine);
    if (LoadingImage) LoadingImage->spriteName.clear();  // the indicator goes at the frame's end; its frame goes now
    Object::Destroy(loadAnimeView->GetSceneObject());
    // Dropped at once, so that a Show in the same frame builds a new view instead of reusing the
    // one being destroyed.
    Forget();
    Resources::UnloadUnused();
}

// Both halves count: a parked view exists with isRunning false, and a view destroyed with its
// parent leaves isRunning true.
bool LoadAnimeHelper::IsRunning() { return isRunning && loadAnimeView; }

RectTransform* LoadAnimeHelper::LoadAnimeView() { return loadAnimeView; }

void LoadAnimeHelper::Resize(int size) {
    CurrentSize = size;
    if (loadAnimeView) {
        loadAnimeView->SetAnchoredPosition({0, 0});
        loadAnimeView->SetSizeDelta({static_cast<float>(size), static_cast<float>(size)});
    }
    // Size 128 gives a box of 102.4 × 38.4, a smallest font of (1024 + 99) / 100 = 11 and a
    // largest of (1024 + 9) / 10 = 103.
    if (Progress) {
        if (RectTransform* box = Progress->GetRectTransform())
            box->SetSizeDelta({0.8f * static_cast<float>(size), 0.3f * static_cast<float>(size)});
        // The text fits its box between ceil(0.08 × size) and ceil(0.8 × size), exact in integers.
        Progress->fontSize = Progress->minSize = (8 * size + 99) / 100;
        Progress->maxSize = (8 * size + 9) / 10;
    }
}

Routine LoadAnimeHelper::FrameRoutine() {
    while (IsRunning()) {
        std::string& sprite = Sprites[static_cast<size_t>(SpriteIndex)];
        if (sprite.empty()) sprite = FrameName(SpriteIndex);
        if (LoadingImage) LoadingImage->spriteName = sprite;
        // After frame 90 the index wraps: (90 + 1) % 91 = 0.
        SpriteIndex = (SpriteIndex + 1) % FrameCount;
        co_await WaitSeconds{Delay};
    }
}

void LoadAnimeHelper::Forget() {
    loadAnimeView = nullptr;
    CacheParent = nullptr;
    CanvasFader = nullptr;
    LoadingImage = nullptr;
    Progress = nullptr;
    Sprites = {};
    SpriteIndex = 0;
    CurrentSize = 0;
}

// The coroutine holds its own shared pointer to the bundle, which keeps it alive between frames.
// Without a tile nothing is shown, but the wait still runs.
engine::Routine LoadAnimeHelper::ShowDownload(std::shared_ptr<BundleHelper> bundle, engine::Ref<engine::SceneObject> tile,
                                              int size) {
    if (tile) {
        Show(tile->GetTransform(), size);
        SetProgressContent("0");
    }
    while (bundle->Progress() < 1) {
        // A progress of 0.427 reads "43"; from 0.995 on it reads "100" although the loop still
        // waits for 1.
        SetProgressContent(std::to_string(static_cast<int>(std::lround(bundle->Progress() * 100))));
        co_await engine::NextFrame{};
    }
}
