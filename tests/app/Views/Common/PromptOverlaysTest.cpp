/*
 * Tests three kinds of on-screen help: the camera-mode bubble beside the tool bar, the permission
 * tip, and the guiding tips that one help action shows and hides together. The fixture writes
 * small screen templates, builds the scene and offers helpers that open the tool bar, let engine
 * time pass and sum up what the bubble shows. Animated changes are checked at points in engine
 * time, and objects expected to disappear are held by Ref. Tool bar state, stored settings,
 * localized texts and templates are set up before the view that uses them opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UI/Text.h"
#include "Helper/ConfigHelper.h"
#include "Helper/TipsHelper.h"
#include "support/EngineFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Common/GuidingTipsView.h"
#include "Views/Common/PermissionTipView.h"
#include "Views/Customize/OperationPromptView.h"
#include "Views/Customize/ToolsView.h"
#include "Web/Helper/EventHelper.h"
#include "Web/Helper/StorageHelper.h"

using namespace engine;

namespace {

// Every node fills its parent unless it says otherwise.
#define FILL R"("rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] })"

// A screen, and one with two guiding tips.
constexpr const char* kScreen =
    R"({ "name": "TestScreen", "layer": "UI", )" FILL R"(, "components": [ { "type": "TestScreen" } ] })";
// Both children come from the template "UI/TestTip", so that resource has to be written before
// this screen is shown.
constexpr const char* kTipsScreen = R"({ "name": "TipsScreen", "layer": "UI", )" FILL R"(,
  "components": [ { "type": "TestScreen" } ],
  "children": [ { "template": "UI/TestTip", "name": "Paint" }, { "template": "UI/TestTip", "name": "Wheels" } ]
})";
// The font named here differs from the one in the localization table, so the test can tell that
// the text took the language's font.
constexpr const char* kTip = R"({ "name": "Tip holder", "layer": "UI", )" FILL R"(,
  "components": [ { "type": "GuidingTipsView", "localizePath": "CS/Tips/Paint" } ],
  "children": [ { "name": "Tip", "layer": "UI", )" FILL R"(, "children": [ { "name": "Text", "layer": "UI", )" FILL R"(,
    "components": [ { "type": "Text", "font": "WenQuanYi Micro Hei" }, { "type": "Localize" } ] } ] } ]
})";
#undef FILL

// A screen without behaviour of its own. Registering the type lets the JSON templates name it as a
// component.
class TestScreen : public ViewBehaviour {
public:
    ENGINE_COMPONENT(TestScreen)
};
ENGINE_REGISTER_COMPONENT(TestScreen)

bool Near(Vector3 a, Vector3 b) { return (a - b).Magnitude() < 0.01f; }

class PromptOverlaysTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        StorageHelper::Key = "QuillaneTestKey";
        WriteResource("UI/TestScreen", kScreen);
        BuildScene();
        Engine::Tick();
    }

    static void RunFor(double seconds) {
        // The deadline is in microseconds of engine time: 0.25 s becomes 250000. A failed ASSERT
        // here leaves just this helper, and the calling test runs on.
        const int64_t until = Time::TimeMicros() + std::llround(seconds * 1e6);
        ASSERT_TRUE(Engine::RunUntil([until] { return Time::TimeMicros() >= until; }, 10000));
    }

    // Opens the tool bar with its camera-mode toggle on for the eye-height mode.
    static ToolsView* OpenToolBar(bool humanEyes) {
        auto* tools = UIManager::Show<ToolsView>();
        Engine::Tick();  // the build's bar places its tools when it starts
        // The bubble takes its mode from this toggle, so tests choose the mode here before they
        // add the bubble.
        CameraModeToggle(tools)->SetIsOnWithoutNotify(humanEyes);
        return tools;
    }
    static Toggle* CameraModeToggle(const ToolsView* tools) {
        // The path must match the tool bar's template; a renamed node on the way breaks this
        // helper and the position helper below.
        return tools->GetTransform()->Find("Tools/Mask/Menus/CameraMode")->Get<Toggle>();
    }
    static Vector3 CameraModePosition(const ToolsView* tools) {
        return tools->GetTransform()->Find("Tools/Mask/Menus/CameraMode")->Position();
    }

    // What the bubble shows: the mode toggle that is on and the panel that is active.
    static std::string ShownMode(const OperationPromptView* bubble) {
        // A mode counts when its toggle and its panel agree. With the human toggle on over the
        // free panel both flags are false, and equal flags are reported as "inconsistent".
        const bool human = bubble->toggle_Human->IsOn() && bubble->humanView->ActiveSelf();
        const bool free = bubble->toggle_Free->IsOn() && bubble->freeView->ActiveSelf();
        if (human == free) return "inconsistent";
        return human ? "human" : "free";
    }
};

// --- the operation prompt

struct ModeCase {
    const char* name;
    bool toolBar;
    bool humanEyes;
    const char* shown;
    // Empty for the case without a tool bar, because the test returns before it switches anything.
    const char* shownAfterSwitch;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class OperationPromptModeTest : public PromptOverlaysTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OperationPromptModeTest, ShowsThePanelOfTheToolBarsCameraMode) {
    const ModeCase& c = GetParam();
    // A null pointer stands for "no tool bar" and later ends the test early, since there is no
    // mode to flip.
    ToolsView* tools = c.toolBar ? OpenToolBar(c.humanEyes) : nullptr;
    auto* bubble = UIManager::AddToUIRoot<OperationPromptView>();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(OperationPromptView::Instance(), bubble);
    Engine::Tick();
    EXPECT_EQ(ShownMode(bubble), c.shown);
    EXPECT_TRUE(bubble->touchPrompt->ActiveSelf());
    EXPECT_FALSE(bubble->mousePrompt->ActiveSelf());

    if (!tools) return;
    CameraModeToggle(tools)->SetIsOn(!c.humanEyes);
    // The bubble is asked to read the bar's toggle again. In the EyeHeight case the toggle goes
    // from on to off, so the bubble must turn from "human" to "free".
    bubble->AutoChangeView();
    EXPECT_EQ(ShownMode(bubble), c.shownAfterSwitch);
}

// The last case fixes the fallback: without a tool bar to ask, the bubble opens on the free panel.
INSTANTIATE_TEST_SUITE_P(PromptOverlays, OperationPromptModeTest,
                         ::testing::Values(ModeCase{"EyeHeight", true, true, "human", "free"},
                                           ModeCase{"FreeOrbit", true, false, "free", "human"},
                                           ModeCase{"NoToolBar", false, false, "free", ""}));

TEST_F(PromptOverlaysTest, ModeTogglesOfTheBubbleSwitchItsPanels) {
    OpenToolBar(false);
    auto* bubble = UIManager::AddToUIRoot<OperationPromptView>();
    // The bubble takes half a second to reach full size, so the clicks wait until its toggles are
    // in place.
    RunFor(0.5);
    Click(bubble->toggle_Human->GetSceneObject());
    EXPECT_EQ(ShownMode(bubble), "human");
    Click(bubble->toggle_Free->GetSceneObject());
    EXPECT_EQ(ShownMode(bubble), "free");
}

TEST_F(PromptOverlaysTest, TheBubbleGrowsOutOfTheCameraModeButtonAndShrinksBackIntoIt) {
    ToolsView* tools = OpenToolBar(false);
    const Vector3 button = CameraModePosition(tools);
    Ref<OperationPromptView> bubble = UIManager::AddToUIRoot<OperationPromptView>();
    Engine::Tick();
    // After the first tick the animation stands at its start: on the camera-mode button and with
    // zero scale.
    EXPECT_TRUE(Near(bubble->GetTransform()->Position(), button));
    EXPECT_EQ(bubble->GetTransform()->LocalScale(), Vector3::Zero());
    RunFor(0.25);
    // Halfway through the half second the scale has to lie between 0.5 and 1, which proves that
    // the bubble grows gradually and has not finished.
    EXPECT_GT(bubble->GetTransform()->LocalScale().x, 0.5f);
    EXPECT_LT(bubble->GetTransform()->LocalScale().x, 1);
    RunFor(0.25);
    // At full size the bubble has also left the button for its resting place, so position and
    // scale end together.
    EXPECT_TRUE(Near(bubble->GetTransform()->Position(), {100, 0, 0}));
    EXPECT_EQ(bubble->GetTransform()->LocalScale(), Vector3::One());

    Click(bubble->close->GetSceneObject());
    // Closing takes 0.5 s as well. At 0.4 s the bubble must still exist with some size left, and
    // the next 0.1 s completes the time and destroys it.
    RunFor(0.4);
    EXPECT_TRUE(bubble);
    EXPECT_GT(bubble->GetTransform()->LocalScale().x, 0);
    RunFor(0.1);
    EXPECT_FALSE(bubble) << "destroyed when it has shrunk";
    EXPECT_FALSE(OperationPromptView::Instance());
}

TEST_F(PromptOverlaysTest, TheToolBarFoldingClosesTheBubbleAtOnce) {
    OpenToolBar(true);
    Ref<OperationPromptView> bubble = UIManager::AddToUIRoot<OperationPromptView>();
    // Stops partway through the growth, so the close also has to win over an opening animation
    // that is still running.
    RunFor(0.2);
    // A duration of 0 skips the shrinking; one tick is enough for the bubble to be gone.
    bubble->Close(0);
    Engine::Tick();
    EXPECT_FALSE(bubble);
}

TEST_F(PromptOverlaysTest, ABubbleWhoseToolBarIsGoneShrinksWhereItIs) {
    // Held by Ref because the test takes the tool bar away and then checks that it was destroyed.
    Ref<ToolsView> tools = OpenToolBar(false);
    EXPECT_EQ(ToolsView::Instance(), tools.Get());
    Ref<OperationPromptView> bubble = UIManager::AddToUIRoot<OperationPromptView>();
    RunFor(0.5);
    // Takes the tool bar off the view stack. The bubble was added to the UI root, so it outlives
    // the bar and has no button left to shrink into.
    UIManager::Return();
    Engine::Tick();
    ASSERT_FALSE(tools);
    EXPECT_FALSE(ToolsView::Instance());

    const Vector3 at = bubble->GetTransform()->Position();
    bubble->Close(0.5f);
    RunFor(0.25);
    // Halfway through the 0.5 s close the scale has dropped but the position has not moved. The
    // second 0.25 s completes the close.
    EXPECT_TRUE(Near(bubble->GetTransform()->Position(), at));
    EXPECT_LT(bubble->GetTransform()->LocalScale().x, 1);
    RunFor(0.25);
    EXPECT_FALSE(bubble);
}

TEST_F(PromptOverlaysTest, NotPromptWritesTheSettingAtOnceAndOpeningNeverDoes) {
    OpenToolBar(false);
    auto* bubble = UIManager::AddToUIRoot<OperationPromptView>();
    RunFor(0.5);
    EXPECT_FALSE(bubble->notPrompt->IsOn());
    // The fallback "unset" tells a setting that was never written from a stored "0", so this
    // proves that opening wrote nothing.
    EXPECT_EQ(ConfigHelper::GetConfigValue("ShowOperationPromptView", "unset"), "unset");

    Click(bubble->notPrompt->GetSceneObject());
    EXPECT_EQ(ConfigHelper::ShowOperationPromptView(), "1") << "not offered again";
    Click(bubble->notPrompt->GetSceneObject());
    EXPECT_EQ(ConfigHelper::ShowOperationPromptView(), "0");

    // The setting is stored as "1" before another bubble opens. Its toggle still starts off and
    // the "1" survives, so opening neither mirrors nor overwrites the setting.
    ConfigHelper::SetShowOperationPromptView("1");
    auto* another = UIManager::AddToUIRoot<OperationPromptView>();
    RunFor(0.5);
    EXPECT_FALSE(another->notPrompt->IsOn());
    EXPECT_EQ(ConfigHelper::ShowOperationPromptView(), "1");
}

// --- the permission tip

struct PermissionCase {
    const char* name;
    // Path of the button to press, relative to the tip's root.
    const char* button;
    // Toast texts expected in order; empty when the button must stay silent.
    std::vector<std::string> toasts;
};
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class PermissionTipTest : public PromptOverlaysTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTipTest, EitherButtonClosesTheTipAndOnlyThePermissionButtonPointsToTheSettings) {
    const PermissionCase& c = GetParam();
    // The texts are registered before the tip opens, since the tip shows them from its start. The
    // tips text also occurs inside the toast that the permission case expects.
    Localization::AddTable(Localization::CurrentLanguage(), {{"CS/PermissionTipView/CancelText", "取消"},
                                                             {"CS/PermissionTipView/PermissionText", "去设置"},
                                                             {"CS/PermissionTipView/TipsText", "仅限权限设置"}});
    std::vector<std::string> toasts;
    EventHelper::OnInfoTipsEvent.Subscribe([&toasts](const std::string& info, bool) { toasts.push_back(info); });
    UIManager::Show<TestScreen>();
    // The message is passed as a std::string here and as a character literal in the test after
    // this one. The tip has to show either type.
    Ref<PermissionTipView> tip = UIManager::AddToCurrentView<PermissionTipView>(std::string("需要相册权限以选择图片"));
    Engine::Tick();
    EXPECT_EQ(tip->mainText->text, "需要相册权限以选择图片");
    EXPECT_EQ(tip->cancelText->text, "取消");
    EXPECT_EQ(tip->permissionText->text, "去设置");
    EXPECT_EQ(tip->tipsText->text, "仅限权限设置");

    Click(tip->GetTransform()->Find(c.button)->GetSceneObject());
    // There is no tick between the click and this check: the tip must be gone when the click
    // returns.
    EXPECT_FALSE(tip);
    EXPECT_EQ(toasts, c.toasts);
}

INSTANTIATE_TEST_SUITE_P(
    PromptOverlays, PermissionTipTest,
    ::testing::Values(PermissionCase{"Cancel", "Card/Buttons/Cancel", {}},
                      PermissionCase{"Permission", "Card/Buttons/Permission", {"请前往设置页，仅限权限设置！"}}));

TEST_F(PromptOverlaysTest, APermissionTipGoesWithItsView) {
    UIManager::Show<TestScreen>();
    Ref<PermissionTipView> tip = UIManager::AddToCurrentView<PermissionTipView>("需要相机权限");
    Engine::Tick();
    EXPECT_EQ(tip->mainText->text, "需要相机权限");
    // The tip was added to the current view, so taking that view off the stack has to take the tip
    // with it.
    UIManager::Return();
    Engine::Tick();
    EXPECT_FALSE(tip);
}

// --- guiding tips

class PromptOverlaysGuidingTipsTest : public PromptOverlaysTest {
protected:
    void SetUp() override {
        PromptOverlaysTest::SetUp();
        WriteResource("UI/TestTip", kTip);
        WriteResource("UI/TipsScreen", kTipsScreen);
        // One table carries both the tip's sentence and, under "Fonts", the font name that the
        // language asks for.
        Localization::AddTable(Localization::CurrentLanguage(),
                               {{"CS/Tips/Paint", "点击选择车漆"}, {"Fonts", "Noto Sans CJK SC"}});
    }

    // Gives one flag per tip in child order, Paint then Wheels. Inactive tips are included, so a
    // switched-off one keeps its place in the result.
    static std::vector<bool> Shown(const ViewBehaviour* screen) {
        std::vector<bool> shown;
        for (const GuidingTipsView* tip : screen->GetAllInChildren<GuidingTipsView>(Inactive::Included))
            shown.push_back(tip->tip->ActiveSelf());
        return shown;
    }
};

TEST_F(PromptOverlaysGuidingTipsTest, TipsStartHiddenInTheirTermsTextAndFontAndShowAndHideTogether) {
    ViewBehaviour* screen = UIManager::Show("TipsScreen");
    Engine::Tick();
    EXPECT_EQ(Shown(screen), (std::vector<bool>{false, false}));
    const auto* text = screen->GetTransform()->Find("Paint/Tip/Text")->Get<Text>();
    EXPECT_EQ(text->text, "点击选择车漆");
    EXPECT_EQ(text->font, "Noto Sans CJK SC");

    TipsHelper::Toggle();
    EXPECT_EQ(Shown(screen), (std::vector<bool>{true, true}));
    EXPECT_TRUE(TipsHelper::currentState);
    TipsHelper::Toggle();
    EXPECT_EQ(Shown(screen), (std::vector<bool>{false, false}));
    EXPECT_FALSE(TipsHelper::currentState);

    // Switches off the whole Wheels tip while both are hidden. The next toggle must then reach
    // Paint alone, which gives true, false.
    screen->GetTransform()->Find("Wheels")->GetSceneObject()->SetActive(false);
    TipsHelper::Toggle();
    EXPECT_EQ(Shown(screen), (std::vector<bool>{true, false})) << "a disabled tip does not follow";
}

// The parameter is the help state before the screen goes away: false for hidden, true for showing.
class NoGuidingTipTest : public PromptOverlaysGuidingTipsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoGuidingTipTest, PressingHelpWithNoTipOnScreenChangesNothing) {
    ViewBehaviour* screen = UIManager::Show("TipsScreen");
    Engine::Tick();
    if (GetParam()) TipsHelper::Toggle();
    // With the screen and its two tips removed, the following toggle finds nothing to show or
    // hide, so the remembered state must stay as it was.
    UIManager::Remove(screen);
    Engine::Tick();

    TipsHelper::Toggle();
    EXPECT_EQ(TipsHelper::currentState, GetParam());
}

// The lambda gives the two cases readable names; GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(PromptOverlays, NoGuidingTipTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Showing" : "Hidden"; });

}  // namespace
