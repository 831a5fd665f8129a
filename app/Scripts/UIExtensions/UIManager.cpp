/*
 * Keeps the stack of open views, builds views from templates under the scene's canvas and fits
 * them to the screen's safe area. Show and Add go through Instantiate and then Push, while
 * overlays skip the stack. All state is static and found lazily by EnsureCanvas, so entry points
 * that need the canvas call it first. Views can close themselves at any moment, which is why the
 * stack is pruned before use and Refs are retested after calls into a view. CheckSafeArea computes
 * the offsets that SetUILayout and OrientationSwitch later turn into padding.
 */
#include "UIExtensions/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Resources.h"
#include "engine/UI/CanvasScaler.h"
#include "Helper/ConfigHelper.h"
#include "Helper/UserHelper.h"
#include "Views/Home/HomeView.h"
#include "Views/Startup/StartupLogoView.h"
#include "Views/Startup/StartupView.h"

using namespace engine;

Ref<RectTransform> UIManager::normalViewRoot;
Ref<RectTransform> UIManager::topViewRoot;
Ref<Camera> UIManager::eventCamera;
std::vector<Ref<ViewBehaviour>> UIManager::allViews;
Ref<ViewBehaviour> UIManager::CurrentView;
// Starts as Unknown so that the first real orientation counts as a change in SetUILayout.
ScreenOrientation UIManager::lastOrientation = ScreenOrientation::Unknown;
// Set once CheckSafeArea finds a safe area of another shape than the canvas; until then
// ApplyLayout does nothing.
bool UIManager::canSetUILayout = false;
int UIManager::offsetX = 0;
int UIManager::offsetY = 0;
RectOffset UIManager::padding;
Ref<RectTransform> UIManager::root;

namespace {
constexpr Vector2 kLandscapeReference{3640, 2048};
constexpr Vector2 kPortraitReference{2048, 3640};

RectTransform* RectOf(SceneObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
}

// A view that closed itself is gone for the stack at once, though its object lasts to the end of the frame.
bool IsOpen(const Ref<ViewBehaviour>& view) {
    return view && !view->IsDestroyPending() && !view->GetSceneObject()->IsDestroyPending();
}
}  // namespace

// Does its work only while root is null. A newly found canvas starts with an empty stack.
void UIManager::EnsureCanvas() {
    if (root) return;
    static bool resetRegistered = false;
    // The hook is registered once per process, however often the canvas is looked up again.
    if (!resetRegistered) {
        resetRegistered = true;
        Engine::AddResetHook([] {
            normalViewRoot = topViewRoot = root = nullptr;
            eventCamera = nullptr;
            allViews.clear();
            CurrentView = nullptr;
            lastOrientation = ScreenOrientation::Unknown;
            canSetUILayout = false;
            offsetX = offsetY = 0;
            padding = {};
        });
    }
    SceneObject* canvas = SceneObject::Find("/UICanvas");
    if (!canvas) {
        Debug::LogError("The scene has no /UICanvas.");
        return;
    }
    root = RectOf(canvas);
    Transform* t = canvas->GetTransform();
    normalViewRoot = t->Find<RectTransform>("Views", Lookup::Optional);
    topViewRoot = t->Find<RectTransform>("TopViews", Lookup::Optional);
    if (Transform* camera = t->Find("UICamera")) eventCamera = camera->Get<Camera>();
    allViews.clear();
}

RectTransform* UIManager::Root() {
    EnsureCanvas();
    return root;
}

CanvasScaler* UIManager::RootCanvasScaler() {
    EnsureCanvas();
    return root ? root->Get<CanvasScaler>() : nullptr;
}

ViewBehaviour* UIManager::PreviousView() {
    PruneStack();
    return allViews.size() >= 2 ? allViews[allViews.size() - 2].Get() : nullptr;
}

void UIManager::PruneStack() {
    std::erase_if(allViews, [](const Ref<ViewBehaviour>& view) { return !IsOpen(view); });
}

// --- opening and closing views

ViewBehaviour* UIManager::Instantiate(std::string_view name) {
    // Each failure is logged and gives null, so callers need only a null test.
    EnsureCanvas();
    std::string resource = "UI/" + std::string(name);
    auto source = Resources::LoadTemplate(resource);
    if (!source) {
        Debug::LogError("View template " + resource + " cannot be loaded.");
        return nullptr;
    }
    SceneObject* object = nullptr;
    try {
        // Qualified because the member function of the same name hides the engine's.
        object = engine::Instantiate(*source);
    } catch (const std::exception& e) {
        Debug::LogError("View template " + resource + " cannot be built: " + e.what());
        return nullptr;
    }
    auto* view = object->Get<ViewBehaviour>();
    if (!view) {
        Debug::LogError("View template " + resource + " has no view component.");
        // Without this the object just built would stay in the scene with nothing managing it.
        Object::DestroyNow(object);
        return nullptr;
    }
    return view;
}

// The view is on the stack and current before PassValue runs, so code called from there already
// sees it as such. PassValue or Layout may destroy it, hence the test before each further step;
// the result is then null and the dead entry goes at the next PruneStack.
ViewBehaviour* UIManager::Push(ViewBehaviour* view, const ViewModel& model) {
    Ref<ViewBehaviour> alive(view);
    CurrentView = alive;
    allViews.push_back(alive);
    view->PassValue(model);
    if (alive) ApplyLayout(view, true);
    if (alive) view->GetTransform()->SetParent(normalViewRoot, KeepPose::Local);
    return alive.Get();
}

// Unlike Show, leaves the view below visible.
ViewBehaviour* UIManager::Add(std::string_view name, const ViewModel& model) {
    ViewBehaviour* view = Instantiate(name);
    return view ? Push(view, model) : nullptr;
}

ViewBehaviour* UIManager::Show(std::string_view name, const ViewModel& model) {
    // The view on screen stays until the new one exists.
    ViewBehaviour* view = Instantiate(name);
    if (!view) return nullptr;
    Ref<ViewBehaviour> alive(view);
    // Building the new view may have run code that closed others, so the top is determined only
    // now.
    PruneStack();
    if (!allViews.empty()) allViews.back()->Hide();
    return alive ? Push(view, model) : nullptr;
}

bool UIManager::HasView(std::string_view name) {
    return Resources::FindFile("UI/" + std::string(name), {".json"}).has_value();
}

// With A, B and C open, C is closed and B shown again. If the closed view was the only one,
// nothing is shown in its place.
void UIManager::Return() {
    PruneStack();
    if (allViews.empty()) return;
    Remove(allViews.back().Get());
    // Closing the top view may have closed others too.
    PruneStack();
    if (allViews.empty()) return;
    CurrentView = allViews.back();
    CurrentView->Show();
}

void UIManager::Remove(ViewBehaviour* view) {
    if (!view) return;
    view->Close();
    // Compares addresses only and does not touch the view, which has just been closed.
    std::erase_if(allViews, [view](const Ref<ViewBehaviour>& v) { return v.Get() == view; });
}

// Follows Push's order but leaves allViews and CurrentView alone, so Return and PreviousView pass
// over the overlay.
ViewBehaviour* UIManager::AddOverlay(std::string_view name, const ViewModel& model, Transform* parent) {
    ViewBehaviour* view = Instantiate(name);
    if (!view) return nullptr;
    Ref<ViewBehaviour> alive(view);
    view->PassValue(model);
    if (alive) ApplyLayout(view, true);
    if (alive) view->GetTransform()->SetParent(parent, KeepPose::Local);
    return alive.Get();
}

ViewBehaviour* UIManager::AddToUIRoot(std::string_view name, const ViewModel& model) {
    // Needed although Instantiate does the same: topViewRoot is read for the argument before
    // AddOverlay runs.
    EnsureCanvas();
    return AddOverlay(name, model, topViewRoot);
}

void UIManager::MoveToTopView(ViewBehaviour* view) {
    EnsureCanvas();
    if (view) view->GetTransform()->SetParent(topViewRoot, KeepPose::Local);
}

// --- the first screens

void UIManager::ShowHomeView() {
    const ::AppSetting& setting = ConfigHelper::AppSetting();
    // The login view appears only if login is required, no OpenId is held and a login view is
    // configured; otherwise the configured home view, or HomeView by default.
    if (!setting.NoLogin && UserHelper::OpenId.empty() && !setting.LoginView.empty()) {
        Show(setting.LoginView);
        return;
    }
    if (!setting.HomeView.empty())
        Show(setting.HomeView);
    else
        Show<HomeView>();
}

// First link of a chain: each screen gets a callback that opens the next one, and a screen with
// nothing to show is skipped by calling its successor directly.
void UIManager::StartupLogoView() {
    const std::optional<Models::ADScheme> brands = ConfigHelper::GetADContent(ADType::StartUpBrands, true, 0);
    if (!brands) {
        ShowStartupView();
        return;
    }
    auto* view = Show<::StartupLogoView>(*brands);
    if (!view) return;
    view->showStartupView = [] { ShowStartupView(); };
    view->GetTransform()->SetParent(Root(), KeepPose::Local);  // above both layers, still on the stack
}

void UIManager::ShowStartupView() {
    if (ConfigHelper::ShowStartupView() == ConfigHelper::StartUpContentTimestamp()) {
        ShowHomeView();
        return;
    }
    auto* view = Show<StartupView>();
    if (!view) return;
    view->showHomeView = [] { ShowHomeView(); };
    view->GetTransform()->SetParent(Root(), KeepPose::Local);
}

// --- layout

void UIManager::ApplyLayout(ViewBehaviour* view, bool init) {
    if (!canSetUILayout || !view) return;
    for (ViewBehaviour* v : view->GetAllInChildren<ViewBehaviour>(Inactive::Included)) v->Layout(init);
}

// Covers both layers and anything else under the canvas, and does not consult canSetUILayout.
void UIManager::ApplyAllLayouts() {
    EnsureCanvas();
    if (!root) return;
    for (ViewBehaviour* v : root->GetAllInChildren<ViewBehaviour>(Inactive::Included)) v->Layout(false);
}

void UIManager::CheckSafeArea() {
    EnsureCanvas();
    if (!root) return;
    Rect canvasRect = root->GetRect();
    float w = canvasRect.width, h = canvasRect.height;
    Rect safe = Screen::SafeArea();
    float sw = safe.width, sh = safe.height;
    // The width the canvas would have at its own height with the safe area's proportions. For a
    // canvas of 2200 by 1000 and a safe area of 2000 by 1000, e is 2000, so offsetX is 200 and
    // offsetY is |1000 - 1100| = 100. Only the safe area's ratio matters, so its units need not
    // match the canvas.
    float e = h * sw / sh;
    if (std::fabs(w - e) <= 0.001f) {
        padding = {};
        return;
    }
    canSetUILayout = true;
    offsetX = std::abs(static_cast<int>(w - e));
    offsetY = std::abs(static_cast<int>(h - w * sh / sw));
    switch (Screen::Orientation()) {
        case ScreenOrientation::LandscapeLeft:
            padding = {offsetX, 0, 0, offsetY};
            ApplyAllLayouts();
            break;
        case ScreenOrientation::Portrait:
            padding = {0, 0, offsetX, offsetY};
            ApplyAllLayouts();
            break;
        default: Debug::LogWarning("初始方向数据未设置！！！"); break;
    }
}

void UIManager::SetUILayout() {
    ScreenOrientation o = Screen::Orientation();
    if (o == lastOrientation) return;
    // Recorded before the cases below, so an orientation they don't handle is not examined again
    // until it changes.
    lastOrientation = o;
    // The portrait flag, which OrientationSwitch sets, picks the pair of orientations that counts;
    // others leave the padding as it was. With offsets 200 and 100, LandscapeLeft gives {200, 0,
    // 0, 100} and LandscapeRight {0, 200, 0, 100}, while turning portrait upside down swaps the
    // last two values.
    if (Screen::IsAutorotateAllowed(ScreenOrientation::Portrait)) {
        if (o == ScreenOrientation::Portrait)
            padding = {0, 0, offsetX, offsetY};
        else if (o == ScreenOrientation::PortraitUpsideDown)
            padding = {0, 0, offsetY, offsetX};
        else
            return;
    } else {
        if (o == ScreenOrientation::LandscapeLeft)
            padding = {offsetX, 0, 0, offsetY};
        else if (o == ScreenOrientation::LandscapeRight)
            padding = {0, offsetX, 0, offsetY};
        else
            return;
    }
    ApplyAllLayouts();
}

// Forces one orientation of the wanted pair, then returns to autorotation with just that pair
// allowed, so the device can still be turned by 180 degrees.
void UIManager::OrientationSwitch(bool isPortrait) {
    ScreenOrientation first = isPortrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    Screen::SetOrientation(first);
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    Screen::SetAutorotate(ScreenOrientation::Portrait, isPortrait);
    Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, isPortrait);
    Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, !isPortrait);
    Screen::SetAutorotate(ScreenOrientation::LandscapeRight, !isPortrait);
    // Padding and reference resolution are both in place before the layouts run, so that views are
    // laid out with the new values.
    padding = isPortrait ? RectOffset{0, 0, offsetX, offsetY} : RectOffset{offsetX, 0, 0, offsetY};
    if (CanvasScaler* scaler = RootCanvasScaler())
        scaler->SetReferenceResolution(isPortrait ? kPortraitReference : kLandscapeReference);
    ApplyAllLayouts();
}
