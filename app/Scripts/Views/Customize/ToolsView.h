// The tool bar of the customisation screens: the undo/redo histories every screen records its
// changes in, the plan's save and recovery snapshot, and the scene tools with the bar's layout.
#pragma once

#include <memory>

#include "Utility/BehaviourRecord.h"
#include "Utility/IStep.h"
#include "Utility/UndoRedo.h"
#include "UIExtensions/ViewBehaviour.h"

class ToolsView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ToolsView)

    // The tool bar while it exists; none once it is destroyed.
    static ToolsView* Instance() { return instance.Get(); }

    // --- undo and redo
    // Pushes an applied step on the active history; a keyframe marks the plan changed.
    void AddStep(std::unique_ptr<IStep> step);
    // true: empties the part-screen history and makes the hub history active; false: makes the
    // part-screen history active as it is.
    void SwitchUndoRedoSystem(bool global);
    // Empties the active history.
    void ClearStep();
    // Stores the recovery snapshot when a keyframe was recorded since the last one.
    void AutoSavePlan();
    static void AddRecord(BehaviourRecord record);

    // --- the bar's layout
    // Applies the visibility table for a hub (true) or a part screen (false).
    void UpdateTools(bool homeView);
    void Fold();
    void UnFold(bool hideIcon);
    void HideOrShow(bool show, bool includeTopTools);

protected:
    void Awake() override;

    UndoRedo globalUndoRedo;
    UndoRedo singleUndoRddo;
    UndoRedo* undoRedo = nullptr;  // the active history; none until the first SwitchUndoRedoSystem
    bool changed = false;

private:
    static engine::Ref<ToolsView> instance;
    static const bool resetRegistered;
};
