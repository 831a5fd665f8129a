/*
 * Drives a row of toggles that switch between pages, and slides the row and the current page in
 * and out. StartRoutine pairs toggles with pages and then shows the control; a toggle turned on
 * leads to Select, which fades the old page out while the new one slides up. selectView names the
 * current page for both Select and HideOrShow, and tweener holds the running fade. ShowView and
 * HideView tie a screen's own visibility to these slides.
 */
#include "Views/Customize/TabControl.h"

#include "Common/SoundPlayer.h"
#include "engine/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "UIExtensions/UIManager.h"
#include "UIExtensions/ViewBehaviour.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(TabControl)

namespace {
constexpr float kMenusY = 55;      // above the bottom inset when shown; below the edge when hidden
constexpr float kContentsY = 220;  // above the bottom inset when shown
constexpr float kFadeSeconds = 0.5f;
constexpr float kRowSeconds = 0.25f;
constexpr float kPageSeconds = 0.5f;

RectTransform* RectOf(Transform* t) { return dynamic_cast<RectTransform*>(t); }

// Pages need no CanvasGroup in the template; one is added on first use.
CanvasGroup* GroupOf(Transform* page) {
    CanvasGroup* group = page->Get<CanvasGroup>();
    return group ? group : page->GetSceneObject()->Add<CanvasGroup>();
}

Tween MoveY(RectTransform* rect, float y, float seconds) {
    return Tweens::AnchorPos(rect, {rect->AnchoredPosition().x, y}, seconds);
}
}  // namespace

void TabControl::Awake() {
    contentsRoot = GetTransform()->Find<RectTransform>("Contents", Lookup::Optional);
    contentsImage = contentsRoot ? contentsRoot->Get<Image>() : nullptr;
    // The first child of "Contents" counts as the selected page from the start, before any toggle
    // fires.
    selectView = contentsRoot && contentsRoot->ChildCount() > 0 ? contentsRoot->GetChild(0) : nullptr;
    menus = GetTransform()->Find<RectTransform>("Menus", Lookup::Optional);
    menusBG = GetTransform()->Find<RectTransform>("Menus/BG", Lookup::Optional);
}

void TabControl::Start() { StartCoroutine(StartRoutine()); }

Routine TabControl::StartRoutine() {
    if (menus && contentsRoot) {
        int page = 0;
        // The page index advances only for active children with a Toggle. With children BG, A, an
        // inactive B, and C, A gets page 0 and C page 1. Pairing stops when either side runs out.
        for (int i = 0; i < menus->ChildCount() && page < contentsRoot->ChildCount(); ++i) {
            Transform* child = menus->GetChild(i);
            Toggle* toggle = child->Get<Toggle>();
            if (!toggle || !child->GetSceneObject()->ActiveSelf()) continue;
            SwitchMenu(toggle, contentsRoot->GetChild(page++));
        }
    }
    co_await WaitSeconds(0.2f);
    SoundPlayer::PlayOneShot("SFX_15");
    HideOrShow(true, {});
}

void TabControl::SwitchMenu(Toggle* menu, Transform* view) {
    Ref<Transform> page(view);
    menu->onValueChanged.Subscribe([this, page](bool on) {
        // A toggle going off does nothing, since the one going on makes the switch. Choosing the
        // current page again is ignored, or it would fade itself out.
        if (on && page && page.Get() != selectView.Get()) Select(page);
    });
}

void TabControl::Select(Transform* view) {
    // Finishes a fade still running, so its page is deactivated and parked now. This must come
    // before the new page is activated: on a quick switch back, that same page would otherwise be
    // hidden again by the late completion.
    tweener.Complete();
    Ref<Transform> previous = selectView;
    if (previous) {
        tweener = Tweens::Fade(GroupOf(previous), 0, kFadeSeconds).OnComplete([previous] {
            if (!previous) return;
            previous->GetSceneObject()->SetActive(false);
            if (RectTransform* rect = RectOf(previous)) rect->SetAnchoredPosition({0, kParkedPageY});
        });
    }
    selectView = view;
    view->GetSceneObject()->SetActive(true);
    // An earlier fade may have left this page at alpha 0.
    GroupOf(view)->alpha = 1;
    if (RectTransform* rect = RectOf(view)) MoveY(rect, kShownPageY, kPageSeconds);
    OnValueChanged.Invoke(previous.Get(), view);
}

void TabControl::HideOrShow(bool show, std::function<void()> complete) {
    const float bottom = static_cast<float>(UIManager::Padding().bottom);
    // Wraps the callback so that an empty one can be passed. It runs after the page's slide, or
    // immediately when there is no page.
    auto done = [complete = std::move(complete)] {
        if (complete) complete();
    };
    RectTransform* page = selectView ? RectOf(selectView) : nullptr;
    if (contentsImage) Tweens::Fade(contentsImage, show ? 1.0f : 0.0f, kFadeSeconds);
    if (show) {
        // With a bottom inset of 34 the row rises to 89 and the contents to 254; hiding sends the
        // row to -89. On showing, the page follows the row after 0.25 s; on hiding, the page
        // starts first and the row follows.
        if (menus) MoveY(menus, bottom + kMenusY, kRowSeconds);
        if (contentsRoot) MoveY(contentsRoot, bottom + kContentsY, kRowSeconds);
        if (page)
            MoveY(page, kShownPageY, kPageSeconds).SetDelay(kRowSeconds).OnComplete(done);
        else
            done();
    } else {
        if (menus) MoveY(menus, -bottom - kMenusY, kRowSeconds).SetDelay(kRowSeconds);
        if (page)
            MoveY(page, kParkedPageY, kPageSeconds).OnComplete(done);
        else
            done();
    }
    if (UIManager::canSetUILayout && menusBG) {
        // Fits the background strip to the inset: 34 gives a height of 34 at y -17.
        menusBG->SetAnchoredPosition({0, -bottom / 2});
        menusBG->SetSizeDelta({0, bottom});
    }
}

void TabControl::ShowView(ViewBehaviour& view, TabControl* tabs) {
    // The qualified call skips the screen's own Show override, so an override can call this helper
    // without recursing.
    view.ViewBehaviour::Show();
    if (tabs) tabs->HideOrShow(true, {});
}

void TabControl::HideView(ViewBehaviour& view, TabControl* tabs) {
    if (!tabs) {
        view.ViewBehaviour::Hide();
        return;
    }
    // The screen is hidden only after its page has slid away; the Ref covers a screen destroyed
    // before then.
    tabs->HideOrShow(false, [screen = Ref<ViewBehaviour>(&view)] {
        if (screen) screen->ViewBehaviour::Hide();
    });
}

