/*
 * Runs full-screen mode by sliding in its own small menu, hiding the tool bar and offering two
 * buttons that both end in Return. Start launches two independent routines, because copying the
 * previous screen's button must wait until that screen is hidden while the menu need not. Return
 * brings the tool bar back before it leaves through the view stack.
 */
#include "Views/Customize/FullScreenView.h"

#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(FullScreenView)

namespace {
constexpr float kMenusDelay = 0.25f;
constexpr float kMenusSlide = 0.5f;
}  // namespace

void FullScreenView::Awake() { menus = GetTransform()->Find<RectTransform>("Menus", Lookup::Optional); }

void FullScreenView::Start() {
    StartCoroutine(StartUp());
    StartCoroutine(CopyReturnButton());
}

// The column is shifted left by the right inset: padding of 44 gives x -44.
float FullScreenView::MenusX() const { return -static_cast<float>(UIManager::Padding().right); }

Routine FullScreenView::StartUp() {
    if (menus) Tweens::AnchorPosX(menus, MenusX(), kMenusSlide).SetDelay(kMenusDelay).SetTarget(this);
    if (ToolsView* tools = ToolsView::Instance()) tools->HideOrShow(false, true);
    if (auto* exit = GetTransform()->Find<Button>("Menus/ExitFullScreen", Lookup::Optional))
        exit->onClick.Subscribe([this] { Return(); });
    co_return;
}

Routine FullScreenView::CopyReturnButton() {
    ViewBehaviour* previous = UIManager::PreviousView();
    Transform* found = previous ? previous->GetTransform()->Find<Transform>("Return", Lookup::Optional) : nullptr;
    // Without a previous view or a "Return" node in it, only the exit button is offered.
    if (!found) co_return;
    const Ref<SceneObject> original(found->GetSceneObject());
    // A named awaitable: g++ 12 destroys a capturing temporary one twice.
    const WaitUntil slidAway{[original] { return !original || !original->ActiveInHierarchy(); }};
    co_await slidAway;
    // The wait also ends when the original is destroyed, and then there is nothing to copy.
    if (!original) co_return;
    SceneObject* copy = Instantiate(original.Get(), GetTransform());
    if (!copy) co_return;
    // The original may be inactive through its own flag, which the copy would share.
    copy->SetActive(true);
    if (auto* button = copy->Get<Button>()) {
        // Drops handlers that came with the copy, so a tap leaves this mode without also running
        // the previous screen's return.
        button->onClick.Clear();
        button->onClick.Subscribe([this] { Return(); });
    }
}

void FullScreenView::Return() {
    if (ToolsView* tools = ToolsView::Instance()) tools->HideOrShow(true, true);
    UIManager::Return();
}

void FullScreenView::Layout(bool) {
    // Only x follows the inset; the template's y is kept.
    if (menus) menus->SetAnchoredPosition({MenusX(), menus->AnchoredPosition().y});
}
