// The tool bar of the customisation screens: the undo/redo histories every screen records its
// changes in, the plan's save and recovery snapshot, and the scene tools with the bar's layout.
// ToolsView.cpp holds the histories, saving and the snapshot; ToolsViewTools.cpp the scene tools,
// the visibility table and the layout.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "Helper/WheelsBehaviour.h"
#include "Utility/BehaviourRecord.h"
#include "Utility/IStep.h"
#include "Utility/UndoRedo.h"
#include "UIExtensions/ViewBehaviour.h"

// Where a side tool of the bar shows: over a hub or a part screen, each without and with an AR root.
struct ToolVisibility {
    bool hub = false;
    bool hubWithAR = false;
    bool partScreen = false;
    bool partScreenWithAR = false;
};

class ToolsView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ToolsView)

    // The tool bar while it exists; none once it is destroyed.
    static ToolsView* Instance() { return instance.Get(); }

    // --- undo and redo
    // Pushes an applied step on the active history and refreshes the Undo and Redo buttons.
    void AddStep(std::unique_ptr<IStep> step);
    // Pushes an applied step on the hub's history whichever history is active: a change made from a
    // screen over the hub that the hub undoes once it is back.
    void AddHubStep(std::unique_ptr<IStep> step);
    // true: empties the part-screen history and makes the hub history active; false: makes the
    // part-screen history active as it is.
    void SwitchUndoRedoSystem(bool global);
    // Empties the active history.
    void ClearStep();
    // Stores the recovery snapshot when the plan changed since it was last kept.
    void AutoSavePlan();
    static void AddRecord(BehaviourRecord record);

    // --- the bar's layout
    // Applies the visibility table for a hub (true) or a part screen (false) and sizes the column.
    void UpdateTools(bool homeView);
    // Folds the side column to three rows.
    void Fold();
    // Unfolds the column to every shown tool; hideIcon also recentres it and hides the fold button.
    void UnFold(bool hideIcon);
    // Slides the side column (and with includeTopTools the top row) onto or off the screen.
    void HideOrShow(bool show, bool includeTopTools);
    // Slides the top row back in.
    void ShowTopView();
    // Hides the lights and driving-demo tools while the exhaust screen shows.
    void EnterExhaustView(bool show);
    // Ends the side-by-side compare when it is on.
    void CloseContrast();
    void Layout(bool init) override;

    void SerializeFields(engine::FieldVisitor& v) override;

    // --- tools and state other screens read
    static constexpr float toolSize = 168;  // height of one tool row
    static constexpr float columnWidth = 670;
    static constexpr int loadAnimeViewSize = 200;
    // A disabled tool's text colour.
    static constexpr engine::Color disableColor{1, 1, 1, 0.235f};

    engine::Ref<engine::SceneObject> topTools;  // "Top"
    engine::Ref<engine::RectTransform> tools;   // "Tools", the side column
    bool toolsShow = true;
    bool fullScreenAnimting = false;
    bool isFold = false;
    int toolCount = 0;
    // Side tools in the order they were bound, each with where it shows.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, ToolVisibility>> viewTools;

    engine::Ref<engine::Button> undo, redo;
    engine::Ref<engine::Text> undoText, redoText;
    engine::Ref<engine::Button> fold;  // bound in the template
    engine::Ref<engine::Image> hand_fold, hand_help;
    engine::Ref<engine::Button> carMove;
    engine::Ref<engine::Toggle> toggleAR;
    engine::Ref<engine::SceneObject> ARSetting;
    engine::Ref<engine::Toggle> REC;
    engine::Ref<engine::Slider> wheelSlider;
    std::vector<engine::Ref<engine::Toggle>> allLights;
    engine::Ref<engine::RectTransform> photographPanel;
    engine::Ref<engine::SceneObject> photographTemplate;
    engine::Ref<engine::SceneObject> contrastObj;  // root of the comparison car while the compare is on
    engine::Ref<engine::RectTransform> dividerRect;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    UndoRedo globalUndoRedo;
    UndoRedo singleUndoRddo;
    UndoRedo* undoRedo = nullptr;  // the active history; none until the first SwitchUndoRedoSystem

private:
    engine::Routine StartUp();
    engine::Routine SnapshotTimer();
    // Enters a side tool of "Tools/Mask/Menus" into the visibility table; null, and logged, when the template has none.
    engine::SceneObject* BindTool(std::string_view name, ToolVisibility visibility);

    // --- undo, redo, save (ToolsView.cpp)
    void BindPlanTools();
    void UndoAction();
    void RedoAction();
    // Interactable states from the active history; with texts also their colours.
    void RefreshUndoRedo(bool texts);
    static void Save();
    static void SaveAction();
    static void SaveAs();

    // --- scene tools and layout (ToolsViewTools.cpp)
    void BindTopTools();
    void BindSideTools();
    void ShowLights(bool on);
    void BindCabriolet();
    void BindCarMove();
    void SwitchCameraMode(bool humanEyes);
    void SwitchHelp();
    void PressFold();
    void SwitchPhotograph();
    void ClosePhotograph();
    // Switches to the environment of a tapped entry, with the loading overlay on it.
    void ChooseEnvironment(engine::SceneObject* entry);
    // Places the environments panel beside the column.
    void PlacePhotograph();
    void ClosePopupsOnPressElsewhere();
    void SwitchContrast();
    void OpenContrast();
    // Stacks the shown side tools top-down, one row each.
    void StackTools();
    engine::Tween ResizeColumn(float height, float duration);
    engine::Tween RotateFold(float z, float duration);
    // The endless hint of a pointing hand: local x to x0 + dx and back.
    engine::Tween HandHint(engine::Image* hand, float dx);
    engine::Tween Own(engine::Tween tween);

    engine::Tween tween_fold, tween_help;
    engine::Ref<engine::Button> tutorialSwich;
    engine::Ref<engine::Toggle> cameraMode;
    engine::Ref<engine::CanvasGroup> photographGroup;
    bool photographMoving = false;
    std::vector<engine::Ref<engine::SceneObject>> cabrioletParts;
    std::shared_ptr<WheelsBehaviour> contrastWheels;  // the comparison car's factory wheels
    int mainCullingMask = -1;                         // the main camera's layers before the compare

    static engine::Ref<ToolsView> instance;
    static const bool resetRegistered;
};
