// A help bubble about the two camera modes that grows out of the tool bar's camera-mode button.
// Opened with UIManager::AddToUIRoot while the local setting ShowOperationPromptView is "0".
#pragma once

#include "engine/UI/Button.h"
#include "engine/UI/Toggle.h"
#include "UIExtensions/ViewBehaviour.h"

class OperationPromptView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(OperationPromptView)

    // The last bubble made; none once it is destroyed.
    static OperationPromptView* Instance() { return instance.Get(); }

    // Shows the panel of the camera mode the tool bar is in: eye height while its toggle is on,
    // otherwise free orbit.
    void AutoChangeView();
    // Shrinks the bubble back into the camera-mode button over time seconds, then destroys it.
    void Close(float time);

    engine::Ref<engine::SceneObject> touchPrompt;
    engine::Ref<engine::SceneObject> mousePrompt;
    engine::Ref<engine::Toggle> notPrompt;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Toggle> toggle_Free;
    engine::Ref<engine::SceneObject> freeView;
    engine::Ref<engine::Toggle> toggle_Human;
    engine::Ref<engine::SceneObject> humanView;
    engine::Ref<engine::Button> cameraMode;
    engine::Ref<engine::Toggle> cameraModeToggle;

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<OperationPromptView> instance;
    static const bool resetRegistered;
};
