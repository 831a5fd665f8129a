#include "Views/Customize/ToolsView.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "Helper/ConfigHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/UserHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Login/LoginView.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToolsView)

Ref<ToolsView> ToolsView::instance;
const bool ToolsView::resetRegistered = (Engine::AddResetHook([] { instance = nullptr; }), true);

namespace {
constexpr float kStartUpWait = 0.5f;
constexpr float kFirstSnapshot = 0.5f;
constexpr float kSnapshotInterval = 30;
// The plan dialog of the app screens, opened by name: it edits and creates the current plan.
constexpr const char* kEditPlanView = "EditPlanView";
}  // namespace

SceneObject* ToolsView::BindTool(std::string_view name, ToolVisibility visibility) {
    SceneObject* tool = GetTransform()->Find<SceneObject>("Tools/Mask/Menus/" + std::string(name));
    if (tool) viewTools.emplace_back(tool, visibility);
    return tool;
}

void ToolsView::SerializeFields(FieldVisitor& v) {
    ViewBehaviour::SerializeFields(v);
    v("fold", fold);
}

// --- lifecycle

void ToolsView::Awake() {
    instance = this;
    topTools = GetTransform()->Find<SceneObject>("Top");
    tutorialSwich = GetTransform()->Find<Button>("TutorialSwich");
    tools = GetTransform()->Find<RectTransform>("Tools");
    toolsShow = true;
}

void ToolsView::Start() { StartCoroutine(StartUp()); }

Routine ToolsView::StartUp() {
    BindTopTools();
    BindPlanTools();
    BindSideTools();
    UpdateTools(true);
    co_await WaitSeconds(kStartUpWait);
    HideOrShow(true, true);
    StartCoroutine(SnapshotTimer());
}

Routine ToolsView::SnapshotTimer() {
    co_await WaitSeconds(kFirstSnapshot);
    while (true) {
        AutoSavePlan();
        co_await WaitSeconds(kSnapshotInterval);
    }
}

void ToolsView::Update() {
    if (Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl)) {
        if (Input::GetKeyDown(Key::Z)) UndoAction();
        if (Input::GetKeyDown(Key::Y)) RedoAction();
    }
    ClosePopupsOnPressElsewhere();
}

void ToolsView::OnDestroy() {
    Tweens::Kill(this);
    LoadAnimeHelper::Close();
    CloseContrast();
}

// Going to the background keeps the snapshot: the system may end a paused app without telling it,
// and the next start offers what the snapshot holds. It only has to be current.
void ToolsView::OnApplicationPause(bool paused) {
    if (paused) AutoSavePlan();
}

// Quitting keeps the snapshot only while it holds work not saved, so that nothing is lost and a
// car left as it was saved is not offered again.
void ToolsView::OnApplicationQuit() {
    if (PlanHelper::SnapshotBehind()) {
        PlanHelper::SaveSnapshot();
        return;
    }
    const auto stored = PlanHelper::ReadSnapshot();
    if (!stored || !PlanHelper::HoldsUnsavedWork(*stored)) PlanHelper::DeleteSnapshot();
}

// --- undo and redo

void ToolsView::BindPlanTools() {
    const bool accounts = !ConfigHelper::AppSetting().NoLogin;
    const ToolVisibility partScreens{.partScreen = true, .partScreenWithAR = true};
    if (SceneObject* save = BindTool("Save", accounts ? partScreens : ToolVisibility{}))
        save->Get<Button>()->onClick.Subscribe([] { Save(); });
    if (SceneObject* saveAs = BindTool("SaveAs", accounts ? partScreens : ToolVisibility{}))
        saveAs->Get<Button>()->onClick.Subscribe([] { SaveAs(); });
    if (SceneObject* tool = BindTool("Undo", partScreens)) {
        undo = tool->Get<Button>();
        undoText = GetTransform()->Find<Text>("Tools/Mask/Menus/Undo/Text");
        undo->onClick.Subscribe([this] { UndoAction(); });
    }
    if (SceneObject* tool = BindTool("Redo", partScreens)) {
        redo = tool->Get<Button>();
        redoText = GetTransform()->Find<Text>("Tools/Mask/Menus/Redo/Text");
        redo->onClick.Subscribe([this] { RedoAction(); });
    }
    RefreshUndoRedo(true);
}

void ToolsView::RefreshUndoRedo(bool texts) {
    const bool canUndo = undoRedo && undoRedo->HistoryCount() > 0;
    const bool canRedo = undoRedo && undoRedo->ForwardCount() > 0;
    if (undo) undo->interactable = canUndo;
    if (redo) redo->interactable = canRedo;
    if (!texts) return;
    if (undoText) undoText->color = canUndo ? Color::White() : disableColor;
    if (redoText) redoText->color = canRedo ? Color::White() : disableColor;
}

void ToolsView::AddStep(std::unique_ptr<IStep> step) {
    if (!undoRedo || !step) return;
    undoRedo->AddStep(std::move(step));
    RefreshUndoRedo(true);
}

void ToolsView::AddHubStep(std::unique_ptr<IStep> step) {
    if (!step) return;
    globalUndoRedo.AddStep(std::move(step));
    RefreshUndoRedo(false);
    // The texts show the hub's history, which the hub's return makes active without recolouring them.
    if (undoText) undoText->color = Color::White();
    if (redoText) redoText->color = disableColor;
}

void ToolsView::UndoAction() {
    if (!undoRedo) return;
    undoRedo->StepRollback();
    RefreshUndoRedo(true);
}

void ToolsView::RedoAction() {
    if (!undoRedo) return;
    undoRedo->StepForward();
    RefreshUndoRedo(true);
}

void ToolsView::SwitchUndoRedoSystem(bool global) {
    if (global) singleUndoRddo.Clear();
    undoRedo = global ? &globalUndoRedo : &singleUndoRddo;
    RefreshUndoRedo(false);
}

void ToolsView::ClearStep() {
    if (!undoRedo) return;
    undoRedo->Clear();
    RefreshUndoRedo(false);
}

void ToolsView::AddRecord(BehaviourRecord record) { BehaviourRecord::Records.push_back(std::move(record)); }

// --- the recovery snapshot

// Undo, redo and the few controls that change the plan without a step change it as much as a
// keyframe does, so the snapshot follows the plan's content rather than the steps.
void ToolsView::AutoSavePlan() {
    if (PlanHelper::SnapshotBehind()) PlanHelper::SaveSnapshot();
}

// --- save and save as

void ToolsView::Save() {
    if (UserHelper::OpenId.empty()) {
        if (auto* login = UIManager::AddToCurrentView<LoginView>()) login->Success = SaveAction;
        return;
    }
    SaveAction();
}

// A session that expired during the upload asks for a login and then saves again.
void ToolsView::SaveAction() {
    if (!PlanHelper::Info) return;
    if (PlanHelper::Info->Id == -1) {
        UIManager::AddToUIRoot(kEditPlanView);
        return;
    }
    PlanHelper::ModifyPlanItem(
        [] {
            if (auto* login = UIManager::AddToUIRoot<LoginView>()) login->Success = SaveAction;
        },
        nullptr, nullptr);
}

void ToolsView::SaveAs() {
    if (UserHelper::OpenId.empty()) {
        if (auto* login = UIManager::AddToCurrentView<LoginView>()) login->Success = SaveAs;
        return;
    }
    if (!PlanHelper::Info) return;
    if (PlanHelper::Info->Id == -1) {
        UIManager::AddToUIRoot(kEditPlanView);
        return;
    }
    PlanHelper::SaveAs();
}
