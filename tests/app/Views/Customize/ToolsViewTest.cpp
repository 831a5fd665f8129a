// The tool bar over the build's own template: its undo/redo histories, saving, the recovery
// snapshot, the visibility table and the column's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UI/Text.h"
#include "Helper/CameraHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Helper/EnvironmentHelper.h"
#include "Common/GlowMask.h"
#include "Helper/LightingHelper.h"
#include "Helper/LoadAnimeHelper.h"
#include "Helper/PlanHelper.h"
#include "Helper/TipsHelper.h"
#include "Helper/UserHelper.h"
#include "support/ApiServer.h"
#include "support/ContentFixture.h"
#include "support/PaintFixture.h"
#include "support/WheelModelFixture.h"
#include "UIExtensions/UIManager.h"
#include "Utility/Step.h"
#include "Views/Customize/OperationPromptView.h"
#include "Views/Customize/ToolsView.h"
#include "Views/Login/LoginView.h"
#include "Web/Helper/APIHelper.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Models/Config.h"

using namespace engine;
using testing_support::ApiServer;

namespace {

constexpr const char* kToken = "tok-tools-1";
// The envelope code with which a test lets the server turn down a save, so that the bar asks for
// the login.
constexpr int kUnAuthCode = -1;

// Stands in for the plan dialog and the screens the bar opens by name.
class NamedScreen : public ViewBehaviour {
public:
    ENGINE_COMPONENT(NamedScreen)
};
ENGINE_REGISTER_COMPONENT(NamedScreen)

constexpr const char* kNamedScreen = R"({ "name": "Screen", "layer": "UI",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, "components": [ { "type": "NamedScreen" } ] })";

// Runs the bar against the test content and a local API server. Hub() and PartScreen() repeat the
// calls that put the bar into its two states; the remaining helpers read tools, dialogs, submitted
// plans and the snapshot back, so tests compare plain values.
class ToolsViewTest : public testing_support::ContentFixture {
protected:
    // The templates are written before any bar opens, because a tool whose screen has no template
    // is hidden. Tests that loop over cases call Restart() and then this method again to give each
    // case a new start.
    void SetUp() override {
        ContentFixture::SetUp();
        WriteResource("UI/EditPlanView", kNamedScreen);
        WriteResource("UI/FullScreenView", kNamedScreen);
        WriteResource("UI/TakePicturesView", kNamedScreen);
        Start();
    }

    // The bar as a hub adds it, once its start-up routine has bound the tools.
    ToolsView* Open() {
        ToolsView* bar = UIManager::AddToUIRoot<ToolsView>();
        Frames(1);
        return bar;
    }
    // The hub becomes hidden under a part screen, or shown again.
    static void PartScreen(ToolsView* bar) {
        // Fold() is ignored while the column slides, so a test that needs the folded state must
        // let the slide end before calling this helper.
        bar->UpdateTools(false);
        bar->Fold();
        bar->SwitchUndoRedoSystem(false);
    }
    // A part screen with its column slid in and unfolded, every tool of it on screen.
    static void UnfoldedPartScreen(ToolsView* bar) {
        // The start-up slide has ended after 1.1 s, so the Fold() inside PartScreen() takes
        // effect. The two later waits let folding and unfolding finish before a test clicks a
        // tool.
        RunFor(1.2);
        PartScreen(bar);
        RunFor(1);
        bar->UnFold(false);
        RunFor(1);
    }
    // AutoSavePlan() comes last, so a plan changed on a part screen reaches the snapshot as soon
    // as the hub shows.
    static void Hub(ToolsView* bar) {
        bar->Show();
        bar->UpdateTools(true);
        bar->UnFold(true);
        bar->SwitchUndoRedoSystem(true);
        bar->AutoSavePlan();
    }
    // Waits by the engine's clock instead of counting frames: 1.2 s becomes 1,200,000 µs. The
    // limit of 100000 makes a clock that stands still a failure instead of an endless loop. A
    // failed ASSERT leaves just this helper, and the calling test goes on.
    static void RunFor(double seconds) {
        const int64_t until = Time::TimeMicros() + std::llround(seconds * 1e6);
        ASSERT_TRUE(Engine::RunUntil([until] { return Time::TimeMicros() >= until; }, 100000));
    }
    // Gives null for a name the column lacks, whereas Shown() and most tests use the result
    // unchecked.
    static SceneObject* Tool(const ToolsView* bar, const std::string& name) {
        Transform* found = bar->GetTransform()->Find("Tools/Mask/Menus/" + name);
        return found ? found->GetSceneObject() : nullptr;
    }
    // The side tools shown, in column order.
    static std::string Shown(const ToolsView* bar) {
        // The order comes from this list, not from the scene; the layout test checks the real
        // positions. ActiveSelf reads the tool's own flag, so a tool that folding has moved out of
        // view still counts as shown.
        std::string shown;
        for (const char* name : {"Save", "SaveAs", "Undo", "Redo", "FullScreen", "Photograph", "TakePictures",
                                 "Contrast", "CameraMode", "Help"})
            if (Tool(bar, name)->ActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
    // The client and the server get the same token. A test for a signed-out user simply leaves
    // this call out until the login appears.
    void LogIn() {
        UserHelper::OpenId = "open-1";
        APIHelper::SetAccessToken(kToken);
        server.SetToken(kToken);
    }
    // A plan with an id and a guid, such as 40 and "guid-40", is what lets Save submit at once; a
    // blank plan opens the plan dialog instead.
    static void SavedPlan(int id) {
        auto item = std::make_shared<Models::PlanItem>();
        item->Id = id;
        item->Guid = "guid-" + std::to_string(id);
        PlanHelper::LoadPlan(item, std::make_shared<Configs::PlanConfig>(), [](bool) {});
    }
    // On the top layer, over the current view, or at the scene root when there is none.
    LoginView* Login() const {
        if (auto* login = canvas_->GetInChildren<LoginView>()) return login;
        SceneObject* root = SceneObject::Find("LoginView(Clone)");
        return root ? root->Get<LoginView>() : nullptr;
    }
    // Null until the dialog is on the top layer. The name ends in "(Clone)" because the dialog is
    // an instance of its template.
    ViewBehaviour* EditPlan() const {
        SceneObject* found = SceneObject::Find("/UICanvas/TopViews/EditPlanView(Clone)");
        return found ? found->Get<ViewBehaviour>() : nullptr;
    }
    size_t Submits() const {
        size_t count = 0;
        // The comparison adds 1 for a match and 0 otherwise, so other requests the server has
        // recorded do not count. The recorded path starts with a slash, unlike the route given to
        // Handle().
        for (const auto& call : server.Calls()) count += call.request.path == "/Api/Plans/SubmitPlan";
        return count;
    }
    // An empty result means no snapshot or one without a config, which keeps "nothing written"
    // apart from a shock id of 0.
    static std::optional<int> SnapshotShock() {
        const auto snapshot = PlanHelper::ReadSnapshot();
        if (!snapshot || !snapshot->Config) return std::nullopt;
        return snapshot->Config->ShockId;
    }
};

// A step that logs its name when it is taken back ("-K1") and replayed ("+K1").
std::unique_ptr<IStep> Logged(std::vector<std::string>& log, const std::string& name, bool keyframe) {
    // The step keeps a reference to the log, so the log must still exist whenever the step is
    // undone or redone. Adding a step runs neither action; the log grows only on undo and redo.
    return std::make_unique<Step<std::string>>(
        name, [&log](const std::string& n) { log.push_back("+" + n); },
        [&log](const std::string& n) { log.push_back("-" + n); }, keyframe);
}

// --- undo and redo

TEST_F(ToolsViewTest, UndoAndRedoMoveOneGroupAtATimeAndTheButtonsFollowTheHistory) {
    ToolsView* bar = Open();
    UnfoldedPartScreen(bar);
    std::vector<std::string> log;
    bar->AddStep(Logged(log, "N0", false));
    EXPECT_FALSE(bar->undo->interactable) << "a selection on an empty history is dropped";
    EXPECT_EQ(bar->undoText->color, ToolsView::disableColor);
    // The history is now K1 N1 N2 K2 N3, where K marks keyframes (changes) and N marks selections.
    for (auto [name, keyframe] : {std::pair{"K1", true}, {"N1", false}, {"N2", false}, {"K2", true}, {"N3", false}})
        bar->AddStep(Logged(log, name, keyframe));
    EXPECT_TRUE(bar->undo->interactable);
    EXPECT_EQ(bar->undoText->color, Color::White());
    EXPECT_FALSE(bar->redo->interactable);

    struct Press {
        const char* button;
        std::vector<std::string> log;
        bool undo, redo;
    };
    // Undo takes back the newest step and then the selections below it, stopping before the next
    // keyframe: N3 alone, then K2 with N2 and N1, then K1. The fourth press finds nothing and logs
    // nothing. Redo replays up to and including the next keyframe or to the end of the history, so
    // it passes through the same resting points: K1, then N1 N2 K2, then N3.
    const Press presses[] = {
        {"Undo", {"-N3"}, true, true},  {"Undo", {"-K2", "-N2", "-N1"}, true, true},
        {"Undo", {"-K1"}, false, true}, {"Undo", {}, false, true},
        {"Redo", {"+K1"}, true, true},  {"Redo", {"+N1", "+N2", "+K2"}, true, true},
        {"Redo", {"+N3"}, true, false},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        // Cleared for every press, so p.log holds the steps of that press alone.
        log.clear();
        Click(Tool(bar, p.button));
        EXPECT_EQ(log, p.log);
        EXPECT_EQ(bar->undo->interactable, p.undo);
        EXPECT_EQ(bar->redo->interactable, p.redo);
        EXPECT_EQ(bar->redoText->color, p.redo ? Color::White() : ToolsView::disableColor);
    }

    // Undo takes N3 back and makes it available to Redo; adding K3 must then drop it.
    Click(Tool(bar, "Undo"));
    bar->AddStep(Logged(log, "K3", true));
    EXPECT_FALSE(bar->redo->interactable) << "a new step ends the redo chain";
    EXPECT_EQ(bar->redoText->color, ToolsView::disableColor);
}

// Two histories are involved: one for the hub, and one for part screens that starts afresh when
// coming from the hub. The log shows which of them a shortcut reached.
TEST_F(ToolsViewTest, ThePartScreenHistoryLastsUntilTheHubIsShownAndTheShortcutsWorkOnTheHub) {
    ToolsView* bar = Open();
    std::vector<std::string> log;
    bar->AddStep(Logged(log, "before any history", true));
    PressKeys(Key::LeftControl, Key::Z);
    EXPECT_TRUE(log.empty()) << "no history is active before the first switch";

    Hub(bar);
    bar->AddStep(Logged(log, "hub", true));
    PartScreen(bar);
    bar->AddStep(Logged(log, "rim", true));
    PartScreen(bar);  // a part screen opened from another keeps the history
    bar->AddStep(Logged(log, "tyre", true));
    PressKeys(Key::RightControl, Key::Z);
    PressKeys(Key::LeftControl, Key::Z);
    // The third Ctrl+Z finds the part screens' history empty. It must not fall through to the
    // hub's step, so "-hub" is missing from the log.
    PressKeys(Key::LeftControl, Key::Z);
    EXPECT_EQ(log, (std::vector<std::string>{"-tyre", "-rim"}));

    log.clear();
    PressKeys(Key::LeftControl, Key::Y);
    // Going back to the hub swaps the history. The tyre step could still have been redone on the
    // part screen, but the next Ctrl+Y must not reach it.
    Hub(bar);
    PressKeys(Key::LeftControl, Key::Y);
    EXPECT_EQ(log, (std::vector<std::string>{"+rim"})) << "the hub's redo list is empty";
    // The hub's own step has survived the visit to the part screens and can still be taken back.
    PressKeys(Key::LeftControl, Key::Z);
    EXPECT_EQ(log, (std::vector<std::string>{"+rim", "-hub"})) << "Undo is hidden on the hub, Ctrl+Z still works";
    Input::PressKey(Key::Z);
    Frames(2);
    EXPECT_EQ(log.size(), 2u) << "Z alone does nothing";

    PartScreen(bar);
    bar->AddStep(Logged(log, "paint", true));
    // ClearStep() empties the current history without running any undo action, so the log keeps
    // its two entries.
    bar->ClearStep();
    EXPECT_FALSE(bar->undo->interactable);
    PressKeys(Key::LeftControl, Key::Z);
    EXPECT_EQ(log.size(), 2u);
}

// --- the recovery snapshot

TEST_F(ToolsViewTest, TheSnapshotFollowsThePlanAtTheTimerTicksAndWhenTheHubIsShown) {
    PlanHelper::NewBlankPlan(30, 0);
    ToolsView* bar = Open();
    // The AutoSavePlan() in Hub() must write nothing for a plan that has not changed; otherwise
    // the check at 0.9 s would already find a snapshot.
    Hub(bar);
    PartScreen(bar);
    std::vector<std::string> log;
    bar->AddStep(Logged(log, "selection", false));
    PlanHelper::Data()->ShockId = 3;
    bar->AddStep(Logged(log, "shock", true));
    // The waits of 0.9 s and 0.2 s bracket the first tick at 1 s, which must pick up the changed
    // shock id.
    RunFor(0.9);
    EXPECT_FALSE(PlanHelper::ReadSnapshot()) << "the first tick comes 1 s after the bar opened";
    RunFor(0.2);
    EXPECT_EQ(SnapshotShock(), 3);

    // With the file gone, a tick that wrote again without a change would bring it back within the
    // next 30 s.
    PlanHelper::DeleteSnapshot();
    RunFor(30);
    EXPECT_FALSE(PlanHelper::ReadSnapshot()) << "one snapshot per change";

    PlanHelper::Data()->ShockId = 4;  // a control that changes the plan without a step
    RunFor(30);
    EXPECT_EQ(SnapshotShock(), 4);

    PlanHelper::Data()->ShockId = 5;
    // No time passes between the change and the check, so the value 5 can only come from the call
    // in Hub(), not from a tick.
    Hub(bar);
    EXPECT_EQ(SnapshotShock(), 5) << "showing the hub writes it at once";
}

TEST_F(ToolsViewTest, UndoingAChangeReachesTheSnapshot) {
    PlanHelper::NewBlankPlan(30, 0);
    ToolsView* bar = Open();
    UnfoldedPartScreen(bar);
    // AddStep() does not apply the step, so the plan is changed by hand first, as a control would
    // do.
    PlanHelper::Data()->ShockId = 7;
    // One setter serves both directions: undo calls it with 0, redo with 7.
    bar->AddStep(std::make_unique<Step<int>>(
        0, 7, [](const int& id) { PlanHelper::Data()->ShockId = id; }, true));
    bar->AutoSavePlan();
    EXPECT_EQ(SnapshotShock(), 7);
    Click(Tool(bar, "Undo"));
    // Undo changes the plan without adding a step, and this save must notice the difference from
    // the snapshot that holds 7.
    bar->AutoSavePlan();
    EXPECT_EQ(SnapshotShock(), 0);
}

// Leaving must write the snapshot itself, since the timer may not tick again. Pausing and quitting
// are separate notices, so each gets its own case.
TEST_F(ToolsViewTest, PausingOrQuittingKeepsTheSnapshotWithTheLatestChange) {
    struct Case {
        const char* name;
        void (*leave)();
    };
    const Case cases[] = {
        {"paused", [] { Application::SetPaused(true); }},
        {"quit", [] { Engine::NotifyQuit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        PlanHelper::NewBlankPlan(30, 0);
        ToolsView* bar = Open();
        PartScreen(bar);
        PlanHelper::Data()->ShockId = 2;
        // Puts 2 into the snapshot, so the 6 expected later proves that leaving replaced it.
        bar->AutoSavePlan();
        PlanHelper::Data()->ShockId = 6;  // after the last tick
        c.leave();
        Frames(1);
        EXPECT_EQ(SnapshotShock(), 6);
        // Resuming must not disturb the snapshot; for the quit case this changes nothing.
        Application::SetPaused(false);
        Frames(1);
        EXPECT_EQ(SnapshotShock(), 6);
    }
}

// After a successful save the timer must not write the same plan again. The test compares
// timestamps, because a rewritten snapshot would hold the same content.
TEST_F(ToolsViewTest, ASavedPlanIsNotOfferedAgainAfterTheSave) {
    LogIn();
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    SavedPlan(40);
    ToolsView* bar = Open();
    UnfoldedPartScreen(bar);
    PlanHelper::Data()->ShockId = 9;
    bar->AutoSavePlan();
    Click(Tool(bar, "Save"));
    ASSERT_TRUE(RunUntil([this] { return Submits() == 1; }));
    const auto saved = PlanHelper::ReadSnapshot();
    // Longer than the 30 s within which the snapshot test expects a tick to pick up a change.
    RunFor(31);
    EXPECT_EQ(PlanHelper::ReadSnapshot()->Timestamp, saved->Timestamp) << "the saved plan's snapshot is current";
}

// Quitting after a save keeps the snapshot only for a change made after it; before any save the
// snapshot holds the plan's only copy and stays.
TEST_F(ToolsViewTest, QuittingDeletesASnapshotThatHoldsNothingUnsaved) {
    // Both optionals use "none" as a real value: no change after the save, and no snapshot left
    // after the quit.
    struct Case {
        const char* name;
        bool saved;
        std::optional<int> changeAfter;  // the shock id set after the save, if any
        std::optional<int> kept;         // the snapshot's shock id after the quit; none: deleted
    };
    // All cases first write a snapshot with shock id 9. Saved as it stands, the snapshot goes;
    // changed to 4 after the save, it must hold 4; never saved, it must still hold 9.
    const Case cases[] = {
        {"saved as it stands", true, std::nullopt, std::nullopt},
        {"changed after the save", true, 4, 4},
        {"never saved", false, std::nullopt, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        LogIn();
        server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
        if (c.saved) {
            SavedPlan(40);
        } else {
            PlanHelper::NewBlankPlan(30, 0);
        }
        ToolsView* bar = Open();
        UnfoldedPartScreen(bar);
        PlanHelper::Data()->ShockId = 9;
        bar->AutoSavePlan();
        if (c.saved) {
            Click(Tool(bar, "Save"));
            ASSERT_TRUE(RunUntil([this] { return Submits() == 1; }));
        }
        // Comes after the submit has reached the server, so the change is not part of the saved
        // plan.
        if (c.changeAfter) PlanHelper::Data()->ShockId = *c.changeAfter;
        Engine::NotifyQuit();
        Frames(1);
        EXPECT_EQ(SnapshotShock(), c.kept);
    }
}

// --- save and save as

TEST_F(ToolsViewTest, SavingANewPlanOpensThePlanDialog) {
    // Signed in first, so that the login cannot appear in place of the plan dialog.
    LogIn();
    PlanHelper::NewBlankPlan(30, 0);
    for (const char* button : {"Save", "SaveAs"}) {
        SCOPED_TRACE(button);
        ToolsView* bar = Open();
        UnfoldedPartScreen(bar);
        Click(Tool(bar, button));
        ASSERT_TRUE(EditPlan());
        EditPlan()->Close();
        // Each button gets a new bar. The extra frame lets the destruction take effect before the
        // next one opens.
        Object::Destroy(bar->GetSceneObject());
        Frames(1);
    }
    // Other requests may have been recorded; what matters is that no plan was submitted.
    EXPECT_TRUE(server.Calls().empty() || Submits() == 0);
}

// The press on Save has to outlive the login: Success() must carry the save on without a second
// click.
TEST_F(ToolsViewTest, SavingWhileSignedOutAsksForTheLoginAndThenSaves) {
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    SavedPlan(41);
    ToolsView* bar = Open();
    UnfoldedPartScreen(bar);
    Click(Tool(bar, "Save"));
    Frames(1);
    ASSERT_TRUE(Login());
    EXPECT_EQ(Submits(), 0u);
    // The tokens have to be in place before Success(), because the waiting save starts from there.
    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([this] { return Submits() == 1; }));
}

// Here the client believes it is signed in and only the server's answer says otherwise, so the
// login appears after one submit instead of before it.
TEST_F(ToolsViewTest, ASessionThatExpiredDuringTheSaveIsRetriedAfterTheLogin) {
    UserHelper::Init();
    LogIn();
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(kUnAuthCode, "请登录"));
    SavedPlan(42);
    ToolsView* bar = Open();
    UnfoldedPartScreen(bar);
    Click(Tool(bar, "Save"));
    ASSERT_TRUE(RunUntil([this] { return Login() != nullptr; }));
    EXPECT_EQ(Submits(), 1u);

    // Replaces the refusing handler before the login succeeds. The total of two submits is then
    // the refused one plus one retry.
    server.Handle("Api/Plans/SubmitPlan", ApiServer::Envelope(0, "已保存"));
    LogIn();
    Login()->Success();
    ASSERT_TRUE(RunUntil([this] { return Submits() == 2; }));
}

// --- the visibility table and the column

TEST_F(ToolsViewTest, TheTableShowsEachScreensToolsAndSizesTheColumn) {
    struct Case {
        const char* name;
        bool noLogin;
        const char* entAlias;
        const char* hub;
        const char* partScreen;
    };
    // No row offers Save, SaveAs, Undo or Redo on the hub. Without accounts the part screen loses
    // Save and SaveAs but keeps Undo and Redo; the third row differs from the first by the missing
    // Help.
    const Case cases[] = {
        {"accounts", false, "", "FullScreen Photograph TakePictures Contrast CameraMode Help",
         "Save SaveAs Undo Redo FullScreen Photograph Contrast Help"},
        {"no accounts", true, "", "FullScreen Photograph TakePictures Contrast CameraMode Help",
         "Undo Redo FullScreen Photograph Contrast Help"},
        {"edition without help", false, "fenwaldo", "FullScreen Photograph TakePictures Contrast CameraMode",
         "Save SaveAs Undo Redo FullScreen Photograph Contrast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        UseBuildSettings([&c](AppSetting& s) {
            s.NoLogin = c.noLogin;
            s.EntAlias = c.entAlias;
        });
        // SetUp() has already started the app with the default settings, so it is started again
        // once the case's settings are in place.
        Start();
        ToolsView* bar = Open();
        Hub(bar);
        EXPECT_EQ(Shown(bar), c.hub);
        const float rows = static_cast<float>(bar->toolCount);
        // Each row is 168 high, and the y offset keeps the column's top in place as its height
        // changes. Six tools give a height of 1008 and y = (1008 - 2048) / 2 = -520; five give 840
        // and -604.
        EXPECT_EQ(bar->tools->SizeDelta(), (Vector2{670, 168 * rows}));
        EXPECT_EQ(bar->tools->AnchoredPosition().y, (168 * rows - 2048) / 2);
        RunFor(1.2);
        PartScreen(bar);
        EXPECT_EQ(Shown(bar), c.partScreen);
        RunFor(1);
        EXPECT_TRUE(bar->isFold);
        EXPECT_EQ(bar->tools->SizeDelta(), (Vector2{670, 504})) << "folded to three rows";
        // The folded column has a fixed position of its own; the formula used for the hub would
        // give (504 - 2048) / 2 = -772.
        EXPECT_EQ(bar->tools->AnchoredPosition().y, -300);
        EXPECT_TRUE(bar->fold->GetSceneObject()->ActiveSelf());
        // The shown tools stack from the top of the column.
        float y = 0;
        // Hidden tools are skipped and leave no gap: the first three shown stand at 0, -168 and
        // -336, whatever lies between them in the hierarchy.
        for (int i = 0; i < bar->tools->Find("Mask/Menus")->ChildCount(); ++i)
            if (auto* tool = dynamic_cast<RectTransform*>(bar->tools->Find("Mask/Menus")->GetChild(i));
                tool->GetSceneObject()->ActiveSelf()) {
                EXPECT_EQ(tool->AnchoredPosition().y, y) << tool->GetSceneObject()->Name();
                y -= 168;
            }
    }
}

TEST_F(ToolsViewTest, TheColumnSlidesInAfterStartUpAndFoldingWaitsForASlide) {
    ToolsView* bar = Open();
    // 670 is also the column's width, so this offset moves it out by exactly its own width.
    EXPECT_EQ(bar->tools->AnchoredPosition().x, 670) << "off screen while starting";
    RunFor(1.1);
    EXPECT_EQ(bar->tools->AnchoredPosition().x, 0);
    EXPECT_EQ(dynamic_cast<RectTransform*>(bar->topTools->GetTransform())->AnchoredPosition().y, -30);

    bar->HideOrShow(false, false);
    // Called right after the slide out has begun. The request is dropped, not queued: the column
    // is still unfolded once the slide is over.
    bar->Fold();
    RunFor(0.6);
    EXPECT_FALSE(bar->isFold) << "ignored during the slide";
    EXPECT_EQ(bar->tools->AnchoredPosition().x, 670);
    EXPECT_FALSE(bar->toolsShow);
    bar->HideOrShow(true, true);
    RunFor(0.6);
    // The same call works now, because the slide back in has had 0.6 s to end.
    bar->Fold();
    RunFor(0.3);
    EXPECT_TRUE(bar->isFold);
    Click(bar->fold->GetSceneObject());
    RunFor(0.8);
    EXPECT_FALSE(bar->isFold) << "the fold button unfolds a folded column";
    EXPECT_EQ(ConfigHelper::ShowHandTip_Fold(), "1");
}

// The tool alternates between two modes: the first press goes to HumanEyes and brings up the
// operation prompt, the second goes back to Normal.
TEST_F(ToolsViewTest, TheCameraModeToolSwitchesTheCameraAndOpensItsHelpOnce) {
    ToolsView* bar = Open();
    Hub(bar);
    RunFor(1.1);
    Click(Tool(bar, "CameraMode"));
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::HumanEyes);
    ASSERT_TRUE(OperationPromptView::Instance());
    Click(Tool(bar, "CameraMode"));
    EXPECT_EQ(CameraHelper::Mode(), CameraHelper::BehaviourMode::Normal);
}

TEST_F(ToolsViewTest, TheARAndRecordingTogglesAreHiddenWhileTheyHaveNothingToSwitchAndTheDrivingDemoShows) {
    ToolsView* bar = Open();
    Hub(bar);
    RunFor(1.1);
    for (const char* path : {"Top/AR", "Top/ARSetting", "Top/REC"}) {
        Transform* tool = bar->GetTransform()->Find(path);
        // Stops the test if the template lacks the node, which would otherwise be dereferenced on
        // the next line.
        ASSERT_TRUE(tool) << path;
        EXPECT_FALSE(tool->GetSceneObject()->ActiveSelf()) << path;
    }
    EXPECT_TRUE(bar->carMove->GetSceneObject()->ActiveSelf()) << "its screen is part of the build";
}

// Without the full-screen and picture-taking templates their buttons have nothing to open; the
// tutorial's template is part of the build, so its button shows.
TEST_F(ToolsViewTest, AToolWhoseScreenTheBuildLacksIsHidden) {
    Restart();
    // Calls the base method directly, because this class's SetUp() would write the templates whose
    // absence is tested. Restart() comes first since the fixture has already been set up once.
    ContentFixture::SetUp();
    WriteResource("UI/EditPlanView", kNamedScreen);
    Start();
    ToolsView* bar = Open();
    Hub(bar);
    // Compared with the hub's usual list just TakePictures is missing. FullScreen stays even
    // though this test wrote no template for it.
    EXPECT_EQ(Shown(bar), "FullScreen Photograph Contrast CameraMode Help") << "full screen is part of the build";
    Transform* tutorial = bar->GetTransform()->Find("TutorialSwich");
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->GetSceneObject()->ActiveSelf());
}

// --- the scene tools

TEST_F(ToolsViewTest, TheRoofToolAppearsForACarWithARoofAndShowsAndHidesItsPieces) {
    struct Case {
        const char* name;
        std::vector<const char*> parts;
        bool tool;
    };
    // Roof pieces are 6_4 and the x6_4_ names; 6_5 sits in the same group but is not one. A car
    // with 6_5 alone therefore gets no roof tool.
    const Case cases[] = {{"cabriolet", {"6_4", "x6_4_1", "x6_4_2", "6_5"}, true}, {"fixed roof", {"6_5"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        SceneObject* car = SceneObject::Create("Car");
        // Builds the path Car/body/6, with the parts as children of group 6.
        SceneObject* group = SceneObject::Create("6", SceneObject::Create("body", car->GetTransform())->GetTransform());
        for (const char* part : c.parts) SceneObject::Create(part, group->GetTransform());
        // Set before the bar opens, since the bar decides on the tool and hides the roof while
        // starting.
        CarHelper::Car = car;
        ToolsView* bar = Open();
        Transform* cabriolet = bar->GetTransform()->Find("Top/Cabriolet");
        EXPECT_EQ(cabriolet->GetSceneObject()->ActiveSelf(), c.tool);
        if (!c.tool) continue;
        EXPECT_FALSE(group->GetTransform()->Find("6_4")->GetSceneObject()->ActiveSelf()) << "the roof is off at start";
        EXPECT_FALSE(group->GetTransform()->Find("x6_4_2")->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(group->GetTransform()->Find("6_5")->GetSceneObject()->ActiveSelf()) << "not a roof piece";
        RunFor(1.2);
        // The tool starts switched off, so this first press must bring all three roof pieces back.
        Click(cabriolet->GetSceneObject());
        for (const char* part : {"6_4", "x6_4_1", "x6_4_2"})
            EXPECT_TRUE(group->GetTransform()->Find(part)->GetSceneObject()->ActiveSelf()) << part;
    }
}

TEST_F(ToolsViewTest, TheLightListIsRebuiltInPartOrderWithEachLightsState) {
    // Added out of order on purpose. The list must sort by the numbers in the ids, giving 3_1,
    // 11_1, 11_2; sorting them as text would put 11_1 ahead of 3_1.
    for (auto [id, open] : {std::pair{"11_2", true}, {"11_1", false}, {"3_1", true}}) {
        LightSetting light;
        light.Id = id;
        light.Open = open;
        LightingHelper::Lights.push_back(light);
    }
    ToolsView* bar = Open();
    RunFor(1.2);
    SceneObject* light = bar->GetTransform()->Find("Top/Light")->GetSceneObject();
    // Writes each entry as its id with + for on or - for off, so one string checks order and state
    // together.
    const auto entries = [bar] {
        std::string listed;
        for (const auto& entry : bar->allLights)
            listed += entry->GetSceneObject()->Name() + (entry->IsOn() ? "+ " : "- ");
        return listed;
    };
    // Opened twice, because the entries are dropped on closing and built again. Leftovers from the
    // first time would show up as duplicates in the second.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Click(light);
        EXPECT_TRUE(bar->GetTransform()->Find("Top/Light/Lights")->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(entries(), "3_1+ 11_1- 11_2+ ");
        Click(light);
        EXPECT_TRUE(bar->allLights.empty());
        EXPECT_FALSE(bar->GetTransform()->Find("Top/Light/Lights")->GetSceneObject()->ActiveSelf());
    }
    Click(light);
    Click(bar->GetTransform()->Find("Top/Light/Lights/All")->GetSceneObject());
    EXPECT_EQ(entries(), "3_1+ 11_1+ 11_2+ ") << "All switches every listed light";
    // Opening the wheel tool must switch the light tool off without another press on it.
    Click(bar->GetTransform()->Find("Top/Wheel")->GetSceneObject());
    EXPECT_FALSE(light->Get<Toggle>()->IsOn()) << "one top tool open at a time";
}

TEST_F(ToolsViewTest, ALightsEntrySwitchesItsLamp) {
    SceneObject* car = SceneObject::Create("GX01");
    // The lamp is found by its id in the car's hierarchy, here GX01/body/11/11_1, so its name must
    // equal the light's Id.
    SceneObject* lamp = SceneObject::Create(
        "11_1",
        SceneObject::Create("11", SceneObject::Create("body", car->GetTransform())->GetTransform())->GetTransform());
    CarHelper::Car = car;
    LightSetting light;
    light.Id = "11_1";
    light.Cookie = "beam.png";
    LightingHelper::Lights.push_back(light);
    ToolsView* bar = Open();
    RunFor(1.2);
    Click(bar->GetTransform()->Find("Top/Light")->GetSceneObject());
    ASSERT_EQ(bar->allLights.size(), 1u);
    // The first press lights the lamp and the second puts it out. The GlowMask component exists
    // just while the lamp is on, so its presence is the visible effect to test.
    for (const bool on : {true, false}) {
        Click(bar->allLights.front()->GetSceneObject());
        EXPECT_EQ(LightingHelper::Lights.front().Open, on);
        EXPECT_EQ(lamp->Get<GlowMask>() != nullptr, on);
    }
}

// Help is a switch for the tips, and its first use also stores that the hand hint is done with.
TEST_F(ToolsViewTest, HelpShowsAndHidesTheTipsAndItsHintEndsForGood) {
    int shown = 0, hidden = 0;
    TipsHelper::OnShowTips.Subscribe([&shown] { ++shown; });
    TipsHelper::OnHideTips.Subscribe([&hidden] { ++hidden; });
    ToolsView* bar = Open();
    Hub(bar);
    EXPECT_TRUE(bar->hand_help->GetSceneObject()->ActiveSelf()) << "hinted until first used";
    RunFor(1.2);
    Click(Tool(bar, "Help"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TipsHelper::currentState);
    EXPECT_FALSE(bar->hand_help->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(ConfigHelper::ShowHandTip_Help(), "1");
    Click(Tool(bar, "Help"));
    EXPECT_EQ(hidden, 1);
    // The third press raises the tips again, so that the press on Photograph has something to hide
    // and brings the hidden count to 2.
    Click(Tool(bar, "Help"));
    Click(Tool(bar, "Photograph"));
    EXPECT_EQ(hidden, 2) << "a press elsewhere hides the tips";
    EXPECT_FALSE(TipsHelper::currentState);
}

// The bar's own template holds a guiding tip, so Help shows something: the tools explained.
TEST_F(ToolsViewTest, HelpRaisesTheBarsGuidingTip) {
    // Loads the build's own language tables, so the tip's text can be compared with real wording.
    Localization::LoadTables(std::filesystem::path(QUILLANE_RESOURCES_DIR) / "Localization");
    ToolsView* bar = Open();
    Hub(bar);
    RunFor(1.2);
    Transform* tip = bar->GetTransform()->Find("GuidingTips/Tip");
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->GetSceneObject()->ActiveSelf());
    Click(Tool(bar, "Help"));
    EXPECT_TRUE(tip->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(TipsHelper::currentState);
    EXPECT_NE(tip->Find("Text")->Get<Text>()->text.find("对比：左边原厂车"), std::string::npos)
        << "the build's text of its term";
    Click(Tool(bar, "Help"));
    EXPECT_FALSE(tip->GetSceneObject()->ActiveSelf());
}

TEST_F(ToolsViewTest, TheEnvironmentsPanelOpensBesideTheColumnAndClosesOnAPressElsewhere) {
    ToolsView* bar = Open();
    Hub(bar);
    RunFor(1.2);
    SceneObject* panel = bar->photographPanel->GetSceneObject();
    Click(Tool(bar, "Photograph"));
    EXPECT_TRUE(panel->ActiveSelf());
    RunFor(0.3);
    // The panel slides 140 units, from -360 when closed to -500 when open, which is done within
    // the 0.3 s waited.
    EXPECT_EQ(bar->photographPanel->AnchoredPosition().x, -500);
    // The panel closes on a press elsewhere, so a press inside it must be told apart and ignored.
    Click(panel);
    RunFor(0.3);
    EXPECT_TRUE(panel->ActiveSelf()) << "a press on the panel keeps it";
    Click(Tool(bar, "Help"));
    RunFor(0.3);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(bar->photographPanel->AnchoredPosition().x, -360);
}

// An entry whose environment has no bundle: its toast, and the overlay goes so that the next
// choice is taken.
TEST_F(ToolsViewTest, AnEnvironmentWithoutABundleLeavesNoOverlayBehind) {
    Models::Config config;
    for (const auto& [id, bundle] : {std::pair{1, ""}, std::pair{2, "env/stage.bundle"}}) {
        Models::Environment environment;
        environment.Id = id;
        environment.Bundle = bundle;
        config.Environments.push_back(environment);
    }
    // Stored before the second Start(), so that the start picks up the two environments just
    // defined.
    Store(config, "webconfig");
    Start();
    std::vector<std::string> toasts;
    EventHelper::OnErrorEvent.Subscribe([&toasts](int, const std::string& text) { toasts.push_back(text); });
    ToolsView* bar = Open();
    Hub(bar);
    RunFor(1.2);
    Click(Tool(bar, "Photograph"));
    RunFor(0.3);
    // The entries in the panel are named after their environment's id.
    const auto entry = [bar](const char* id) {
        return bar->GetTransform()->Find(std::string("Tools/Photograph/Bottom/Items/") + id)->GetSceneObject();
    };
    Click(entry("1"));
    EXPECT_EQ(toasts, std::vector<std::string>{"该环境资源未上线！"});
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
    Click(entry("2"));
    // Taken: its download is tried (and fails at once here, without an asset address).
    EXPECT_EQ(toasts, (std::vector<std::string>{"该环境资源未上线！", "获取环境资源失败！"}));
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
}

TEST_F(ToolsViewTest, FullScreenAndPhotoModeOpenTheirScreensOnTheStack) {
    for (const std::string tool : {"FullScreen", "TakePictures"}) {
        SCOPED_TRACE(tool);
        ToolsView* bar = Open();
        Hub(bar);
        RunFor(1.2);
        Click(Tool(bar, tool));
        ASSERT_TRUE(UIManager::CurrentView);
        // A view opened from a template carries the "(Clone)" suffix, hence FullScreenView(Clone)
        // for the first round.
        EXPECT_EQ(UIManager::CurrentView->Name(),
                  (tool == "FullScreen" ? "FullScreenView" : "TakePicturesView") + std::string("(Clone)"));
        // Closes the screen before its bar is destroyed, so the second round starts without a view
        // left on the stack.
        UIManager::Return();
        Object::Destroy(bar->GetSceneObject());
        Frames(1);
    }
}

// Entering and leaving must undo each other: both tools are hidden together and both come back.
TEST_F(ToolsViewTest, TheExhaustScreenHidesTheLightAndDrivingTools) {
    ToolsView* bar = Open();
    bar->EnterExhaustView(true);
    EXPECT_FALSE(bar->GetTransform()->Find("Top/Light")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(bar->carMove->GetSceneObject()->ActiveSelf());
    bar->EnterExhaustView(false);
    EXPECT_TRUE(bar->GetTransform()->Find("Top/Light")->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(bar->carMove->GetSceneObject()->ActiveSelf());
}

TEST_F(ToolsViewTest, TheBarIsGoneForItsCallersOnceDestroyed) {
    // Held in a Ref, which the code needs because the object is destroyed during the test.
    Ref<ToolsView> bar = Open();
    EXPECT_EQ(ToolsView::Instance(), bar.Get());
    // The loading overlay is a child of the bar. It must be reported as stopped once the bar is
    // gone, or later callers would find it running for ever.
    LoadAnimeHelper::Show(bar->GetTransform(), ToolsView::loadAnimeViewSize);
    Object::Destroy(bar->GetSceneObject());
    Frames(1);
    EXPECT_FALSE(ToolsView::Instance());
    EXPECT_FALSE(LoadAnimeHelper::IsRunning());
}

}  // namespace

namespace {

// The bar drawn offscreen over an empty scene: its column and top row slid in on the hub.
class ToolsViewPictureTest : public testing_support::SceneFixture {
protected:
    // The display is opened first at 1280 x 720, and the device gets the same size with a safe
    // area covering all of it, so no inset shifts the bar.
    void SetUp() override {
        SceneFixture::SetUp();
        Resources::AddFolder(QUILLANE_GENERATED_RESOURCES_DIR);
        ASSERT_TRUE(Display::Open(DisplayMode::Offscreen, kWidth, kHeight));
        Screen::SetDevice(Device(kWidth, kHeight, {0, 0, kWidth, kHeight}));
        BuildScene();
    }
    // Closes the display before the base class takes the scene down, in the reverse order of
    // SetUp().
    void TearDown() override {
        Display::Close();
        SceneFixture::TearDown();
    }
    static constexpr int kWidth = 1280, kHeight = 720;
};

TEST_F(ToolsViewPictureTest, TheHubsBarDrawsItsColumnAtTheRightEdge) {
    ToolsView* bar = UIManager::AddToUIRoot<ToolsView>();
    Frames(1);
    bar->UpdateTools(true);
    bar->UnFold(true);
    bar->SwitchUndoRedoSystem(true);
    // Waits for the end of the slide by its state, at most 200 steps, because a picture taken
    // earlier would catch the column part of the way in.
    ASSERT_TRUE(
        Engine::RunUntil([bar] { return !bar->fullScreenAnimting && bar->tools->AnchoredPosition().x == 0; }, 200));
    Frames(2);
    Texture2D frame(kWidth, kHeight);
    frame.ReadPixels({0, 0, kWidth, kHeight}, 0, 0);
    // The tools' pills a little inside the right edge stand out from the empty scene.
    const Color background = frame.GetPixel(kWidth / 2, kHeight / 2);
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y) {
        // Samples the pixel column at x = 1250, which is 30 pixels inside the right edge.
        const Color tool = frame.GetPixel(kWidth - 30, y);
        // Counts a row when its red, green and blue differences from the background add up to more
        // than 0.05, so slight rounding in the colours does not count.
        drawn +=
            std::fabs(tool.r - background.r) + std::fabs(tool.g - background.g) + std::fabs(tool.b - background.b) >
            0.05f;
    }
    // A quarter of the height is 180 of 720 rows. A share is tested instead of exact pixels, so
    // the gaps between tools do not matter.
    EXPECT_GT(drawn, kHeight / 4) << "the column's pills cover a good part of the right edge";
    // The picture is written only when the environment variable names a file; a normal run leaves
    // nothing on disk.
    if (const char* picture = std::getenv("QUILLANE_TOOLBAR_PICTURE")) {
        ASSERT_TRUE(Display::WriteScreenshot(picture));
    }
}

}  // namespace

namespace {

// The bar over the generated car.
class ToolsViewCarTest : public wheel_test::WheelModelFixture {
protected:
    // The base class builds the car, so carRoot can be handed over only after its SetUp(). The
    // camera is attached under /Vantor, and the bar's compare needs both.
    void SetUp() override {
        WheelModelFixture::SetUp();
        CarHelper::Car = carRoot;
        CameraHelper::Main =
            SceneObject::Create("Main Camera", SceneObject::Find("/Vantor")->GetTransform())->Add<Camera>();
    }
    static void RunFor(double seconds) {
        const int64_t until = Time::TimeMicros() + std::llround(seconds * 1e6);
        ASSERT_TRUE(Engine::RunUntil([until] { return Time::TimeMicros() >= until; }, 100000));
    }
};

// The compare: a factory copy on its own layer, seen by a second camera.
TEST_F(ToolsViewCarTest, TheFactoryCopyFillsTheLeftHalfUntilPressedAgainOrTheBarIsGone) {
    Ref<ToolsView> bar = UIManager::AddToUIRoot<ToolsView>();
    Frames(1);
    bar->UpdateTools(true);
    RunFor(1.2);
    SceneObject* contrast = bar->GetTransform()->Find("Tools/Mask/Menus/Contrast")->GetSceneObject();
    Camera* main = CameraHelper::Main.Get();
    // Kept to check that ending the compare restores the main camera's mask exactly.
    const int mask = main->cullingMask;
    const int layer = Layers::ByName("Contrast");

    // While any animation runs, a press is used up by ending it. That is why the compare starts
    // with the second press.
    Click(contrast);
    EXPECT_FALSE(bar->contrastObj) << "the help hint was still moving: the press only ends the animations";
    EXPECT_FALSE(Tweens::AnyRunning());
    Click(contrast);
    ASSERT_TRUE(bar->contrastObj);
    ASSERT_EQ(bar->contrastObj->GetTransform()->ChildCount(), 1);
    SceneObject* copy = bar->contrastObj->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_NE(copy, CarHelper::Car.Get());
    ASSERT_TRUE(copy->GetTransform()->Find("body"));
    EXPECT_EQ(copy->GetTransform()->Find("body")->GetSceneObject()->Layer(), layer);
    ASSERT_TRUE(CameraHelper::Mirror);
    EXPECT_EQ(CameraHelper::Mirror->GetTransform()->Parent(), main->GetTransform());
    // Rects are fractions of the screen as x, y, width, height: the copy fills the left half and
    // the plan's car the right.
    EXPECT_EQ(CameraHelper::Mirror->rect, (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(main->rect, (Rect{0.5f, 0, 0.5f, 1}));
    // The mirror camera sees just the copy's layer and the main camera everything it saw before
    // except that layer, so neither car appears in both halves.
    EXPECT_EQ(CameraHelper::Mirror->cullingMask, 1 << layer);
    EXPECT_EQ(main->cullingMask & (1 << layer), 0) << "the main camera leaves the copy out";
    ASSERT_TRUE(bar->dividerRect);
    EXPECT_EQ(bar->dividerRect->GetTransform()->Parent(), canvas_->GetTransform());
    EXPECT_EQ(bar->dividerRect->GetTransform()->GetSiblingIndex(), 0);

    // A Ref turns null when its object is destroyed, so it can show that the copy is really gone
    // and not just released by the bar.
    Ref<SceneObject> copyRoot = bar->contrastObj.Get();
    Click(contrast);
    Frames(1);
    EXPECT_FALSE(copyRoot);
    EXPECT_FALSE(CameraHelper::Mirror);
    EXPECT_EQ(main->rect, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(main->cullingMask, mask);
    EXPECT_FALSE(bar->dividerRect);

    // Starts the compare once more, this time to end it by destroying the bar, which must clean up
    // cameras and copy in the same way.
    Click(contrast);
    ASSERT_TRUE(bar->contrastObj);
    copyRoot = bar->contrastObj.Get();
    Object::Destroy(bar->GetSceneObject());
    Frames(1);
    EXPECT_FALSE(copyRoot) << "the compare ends with the bar";
    EXPECT_EQ(main->rect, (Rect{0, 0, 1, 1}));
    EXPECT_FALSE(CameraHelper::Mirror);
}

TEST_F(ToolsViewCarTest, TheWheelSliderStartsAtThePlansSteeringAndTurnsBackOnReset) {
    // Set before the bar exists, because the slider takes its starting value from the plan's
    // steering while the bar starts.
    front->TurnAngle = 12;
    ToolsView* bar = UIManager::AddToUIRoot<ToolsView>();
    Frames(1);
    EXPECT_EQ(bar->wheelSlider->GetValue(), 12);
    EXPECT_FALSE(bar->wheelSlider->GetSceneObject()->ActiveSelf());
    RunFor(1.2);
    Click(bar->GetTransform()->Find("Top/Wheel")->GetSceneObject());
    ASSERT_TRUE(bar->wheelSlider->GetSceneObject()->ActiveSelf());
    // Moving the slider must turn the wheels at once, so the angle is read without running a
    // frame.
    bar->wheelSlider->SetValue(-20);
    EXPECT_EQ(front->TurnAngle, -20);
    Click(bar->GetTransform()->Find("Top/Wheel/WheelSlider/Reset")->GetSceneObject());
    // The reset is animated: after 0.1 s the angle is still on its way up from -20, and after 0.3
    // s in all it has reached 0.
    RunFor(0.1);
    EXPECT_LT(front->TurnAngle, 0);
    RunFor(0.2);
    EXPECT_EQ(front->TurnAngle, 0);
    EXPECT_EQ(bar->wheelSlider->GetValue(), 0);
}

}  // namespace

namespace {

// The compare over a painted car: the copy wears the factory paint, whatever the plan put on the car.
class ToolsViewPaintTest : public paint_test::PaintFixture {};

TEST_F(ToolsViewPaintTest, TheCompareCarWearsTheFactoryPaintAndItsHalvesAreLabelled) {
    CameraHelper::Main = SceneObject::Find("/Vantor/Main Camera")->Get<Camera>();
    LoadCarOnFactoryWheels(std::make_shared<Configs::PlanConfig>());
    // The car is loaded over several frames, and the copy can be made only once it is complete.
    ASSERT_TRUE(Engine::RunUntil([] { return CarHelper::Initialized(); }, 300));
    Ref<ToolsView> bar = UIManager::AddToUIRoot<ToolsView>();
    Frames(1);
    bar->UpdateTools(true);
    SceneObject* contrast = bar->GetTransform()->Find("Tools/Mask/Menus/Contrast")->GetSceneObject();
    // Ends the start-up animations, which would otherwise use up the first press; a single click
    // then starts the compare.
    Tweens::CompleteAllSilently();
    Click(contrast);
    ASSERT_TRUE(bar->contrastObj);
    SceneObject* copy = bar->contrastObj->GetTransform()->GetChild(0)->GetSceneObject();
    const auto shell = copy->GetTransform()->Find("body/body/body_shell")->Get<Renderer>()->SharedMaterial();
    // Identifies the paint by its metallic value, which must equal the marker of that factory
    // paint.
    EXPECT_FLOAT_EQ(shell->GetFloat("_Metallic"), paint_test::Marker("Paints/gaoguangjinshu"))
        << "the first group's factory paint";
    // Compared as 8-bit channels, so tiny differences in the floating-point colour do not fail the
    // test.
    EXPECT_EQ(Rgba8::FromColor(shell->GetColor()), (Rgba8{178, 24, 30, 255}));
    ASSERT_TRUE(bar->dividerRect);
    // The labels read "factory" for the copy's half and "modified" for the half with the plan's
    // car.
    for (const auto& [half, label] : {std::pair{"Factory", "原厂"}, std::pair{"Modified", "改装"}}) {
        Transform* text = bar->dividerRect->GetTransform()->Find(std::string(half) + "/Text");
        ASSERT_TRUE(text) << half;
        EXPECT_EQ(text->Get<engine::Text>()->text, label);
    }
}

}  // namespace
