/*
 * Shows the camera help as a bubble that starts at zero scale on the tool bar's camera-mode
 * button, grows to full size and shrinks back there on closing. Awake collects the nodes, Start
 * places the bubble and wires its toggles, and AutoChangeView picks the first panel from the tool
 * bar's camera toggle. With no tool bar, the bubble opens from where it stands on the free-orbit
 * panel.
 */
#include "Views/Customize/OperationPromptView.h"

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "Helper/ConfigHelper.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(OperationPromptView)

Ref<OperationPromptView> OperationPromptView::instance;
// The comma expression registers the hook during static initialisation and yields true; the hook
// empties the static Ref on an engine reset.
const bool OperationPromptView::resetRegistered = (Engine::AddResetHook([] { instance = nullptr; }), true);

namespace {
constexpr Vector3 kOpenPosition{100, 0, 0};
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.5f;
}  // namespace

void OperationPromptView::Awake() {
    instance = this;
    touchPrompt = GetTransform()->Find<SceneObject>("TouchPrompt");
    mousePrompt = GetTransform()->Find<SceneObject>("MousePrompt");
    notPrompt = GetTransform()->Find<Toggle>("NotPrompt");
    close = GetTransform()->Find<Button>("Close");
    toggle_Free = GetTransform()->Find<Toggle>("Top/ToggleGroup/Toggle_Free");
    freeView = GetTransform()->Find<SceneObject>("TouchPrompt/FreeView");
    toggle_Human = GetTransform()->Find<Toggle>("Top/ToggleGroup/Toggle_Human");
    humanView = GetTransform()->Find<SceneObject>("TouchPrompt/HumanView");
    touchPrompt->SetActive(true);
    mousePrompt->SetActive(false);
    if (const auto* bar = ToolsView::Instance()) {
        // Button and toggle are read from the same node: one gives the position to grow from, the
        // other the camera mode.
        cameraMode = bar->GetTransform()->Find<Button>("Tools/Mask/Menus/CameraMode");
        cameraModeToggle = bar->GetTransform()->Find<Toggle>("Tools/Mask/Menus/CameraMode");
    }
}

void OperationPromptView::Start() {
    // The view stack parents the bubble only after making it, and a template carries no scale for a
    // UI node: so the bubble is put small on the button here.
    if (cameraMode) GetTransform()->SetPosition(cameraMode->GetTransform()->Position());
    GetTransform()->SetLocalScale(Vector3::Zero());

    toggle_Free->onValueChanged.Subscribe([this](bool on) { freeView->SetActive(on); });
    toggle_Human->onValueChanged.Subscribe([this](bool on) { humanView->SetActive(on); });
    AutoChangeView();
    // Unticked before the handler is attached, so opening the bubble does not write the setting.
    // Ticking later stores "1", which keeps the hub from opening the bubble; unticking stores "0"
    // again.
    notPrompt->SetIsOn(false);
    notPrompt->onValueChanged.Subscribe([](bool on) { ConfigHelper::SetShowOperationPromptView(on ? "1" : "0"); });
    close->onClick.Subscribe([this] { Close(kCloseSeconds); });
    Tweens::Move(GetTransform(), kOpenPosition, kOpenSeconds);
    Tweens::Scale(GetTransform(), Vector3::One(), kOpenSeconds);
}

void OperationPromptView::AutoChangeView() {
    // Exactly one panel ends up shown. The panels are set directly as well as the toggles, so the
    // result does not rely on a toggle reporting a change.
    const bool humanEyes = cameraModeToggle && cameraModeToggle->IsOn();
    toggle_Human->SetIsOn(humanEyes);
    humanView->SetActive(humanEyes);
    toggle_Free->SetIsOn(!humanEyes);
    freeView->SetActive(!humanEyes);
}

void OperationPromptView::Close(float time) {
    if (cameraMode) Tweens::Move(GetTransform(), cameraMode->GetTransform()->Position(), time);
    // The view closes only when the shrinking is done. The qualified name is needed because
    // Close(float) hides the base's Close() from lookup.
    Tweens::Scale(GetTransform(), Vector3::Zero(), time).OnComplete([this] { ViewBehaviour::Close(); });
}
