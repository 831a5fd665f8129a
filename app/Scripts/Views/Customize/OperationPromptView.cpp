#include "Views/Customize/OperationPromptView.h"

#include <string_view>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "Helper/ConfigHelper.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(OperationPromptView)

Ref<OperationPromptView> OperationPromptView::instance;
const bool OperationPromptView::resetRegistered = (Engine::AddResetHook([] { instance = nullptr; }), true);

namespace {
constexpr Vector3 kOpenPosition{100, 0, 0};
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.5f;

// The object at path under root, or its component T; null when either is missing.
template <class T>
T* Find(const Transform* root, std::string_view path) {
    Transform* found = root ? root->Find(path) : nullptr;
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        return found->sceneObject();
    else
        return found->Get<T>();
}
}  // namespace

void OperationPromptView::Awake() {
    instance = this;
    touchPrompt = Find<SceneObject>(transform(), "TouchPrompt");
    mousePrompt = Find<SceneObject>(transform(), "MousePrompt");
    notPrompt = Find<Toggle>(transform(), "NotPrompt");
    close = Find<Button>(transform(), "Close");
    toggle_Free = Find<Toggle>(transform(), "Top/ToggleGroup/Toggle_Free");
    freeView = Find<SceneObject>(transform(), "TouchPrompt/FreeView");
    toggle_Human = Find<Toggle>(transform(), "Top/ToggleGroup/Toggle_Human");
    humanView = Find<SceneObject>(transform(), "TouchPrompt/HumanView");
    touchPrompt->SetActive(true);
    mousePrompt->SetActive(false);
    const Transform* tools = ToolsView::Instance() ? ToolsView::Instance()->transform() : nullptr;
    cameraMode = Find<Button>(tools, "Tools/Mask/Menus/CameraMode");
    cameraModeToggle = Find<Toggle>(tools, "Tools/Mask/Menus/CameraMode");
}

void OperationPromptView::Start() {
    // The view stack parents the bubble only after making it, and a template carries no scale for a
    // UI node: so the bubble is put small on the button here.
    if (cameraMode) transform()->SetPosition(cameraMode->transform()->Position());
    transform()->SetLocalScale(Vector3::zero());

    toggle_Free->onValueChanged.AddListener([this](bool on) { freeView->SetActive(on); });
    toggle_Human->onValueChanged.AddListener([this](bool on) { humanView->SetActive(on); });
    AutoChangeView();
    notPrompt->SetIsOn(false);
    notPrompt->onValueChanged.AddListener([](bool on) { ConfigHelper::SetShowOperationPromptView(on ? "1" : "0"); });
    close->onClick.AddListener([this] { Close(kCloseSeconds); });
    Tweens::Move(transform(), kOpenPosition, kOpenSeconds);
    Tweens::Scale(transform(), Vector3::one(), kOpenSeconds);
}

void OperationPromptView::AutoChangeView() {
    const bool humanEyes = cameraModeToggle && cameraModeToggle->IsOn();
    toggle_Human->SetIsOn(humanEyes);
    humanView->SetActive(humanEyes);
    toggle_Free->SetIsOn(!humanEyes);
    freeView->SetActive(!humanEyes);
}

void OperationPromptView::Close(float time) {
    if (cameraMode) Tweens::Move(transform(), cameraMode->transform()->Position(), time);
    Tweens::Scale(transform(), Vector3::zero(), time).OnComplete([this] { ViewBehaviour::Close(); });
}
