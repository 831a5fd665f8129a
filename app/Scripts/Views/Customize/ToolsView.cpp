#include "Views/Customize/ToolsView.h"

#include "Helper/PlanHelper.h"
#include "engine/Engine.h"

ENGINE_REGISTER_COMPONENT(ToolsView)

engine::Ref<ToolsView> ToolsView::instance;
const bool ToolsView::resetRegistered = (engine::Engine::AddResetHook([] { instance = nullptr; }), true);

void ToolsView::Awake() { instance = this; }

void ToolsView::AddStep(std::unique_ptr<IStep> step) {
    if (!undoRedo || !step) return;
    const bool keyframe = step->Keyframe();
    undoRedo->AddStep(std::move(step));
    if (keyframe) changed = true;
}

void ToolsView::SwitchUndoRedoSystem(bool global) {
    if (global) singleUndoRddo.Clear();
    undoRedo = global ? &globalUndoRedo : &singleUndoRddo;
}

void ToolsView::ClearStep() {
    if (undoRedo) undoRedo->Clear();
}

void ToolsView::AutoSavePlan() {
    if (!changed) return;
    PlanHelper::SaveSnapshot();
    changed = false;
}

void ToolsView::AddRecord(BehaviourRecord record) { BehaviourRecord::Records.push_back(std::move(record)); }

void ToolsView::UpdateTools(bool) {}
void ToolsView::Fold() {}
void ToolsView::UnFold(bool) {}
void ToolsView::HideOrShow(bool, bool) {}
