#include "Views/Customize/OperationPromptView.h"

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
}  // namespace

void OperationPromptView::Awake() {
    instance = this;
    touchPrompt = transform()->Find<SceneObject>("TouchPrompt");
    mousePrompt = transform()->Find<SceneObject>("MousePrompt");
    notPrompt = transform()->Find<Toggle>("NotPrompt");
    close = transform()->Find<Button>("Close");
    toggle_Free = transform()->Find<Toggle>("Top/ToggleGroup/Toggle_Free");
    freeView = transform()->Find<SceneObject>("TouchPrompt/FreeView");
    toggle_Human = transform()->Find<Toggle>("Top/ToggleGroup/Toggle_Human");
    humanView = transform()->Find<SceneObject>("TouchPrompt/HumanView");
    touchPrompt->SetActive(true);
    mousePrompt->SetActive(false);
    if (const auto* bar = ToolsView::Instance()) {
        cameraMode = bar->transform()->Find<Button>("Tools/Mask/Menus/CameraMode");
        cameraModeToggle = bar->transform()->Find<Toggle>("Tools/Mask/Menus/CameraMode");
    }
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
