/*
 * Opens a panel from a JSON template, runs it frame by frame and reads the node positions, active
 * flags and alphas that TabControl leaves behind. Open() builds the scene, applies the safe area,
 * subscribes to the switch event and waits for the slide-in, so a test starts with the first page
 * at rest. Tests then turn toggles on or call HideOrShow, and compare states a few frames apart to
 * separate what happens at once from what is animated.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Toggle.h"
#include "support/EngineFixture.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/TabControl.h"

using namespace engine;

namespace {

// A panel of three pages whose second toggle is inactive, so that the third toggle binds the second page.
#define TOGGLE(name, on, active)                                                                           \
    R"({ "name": ")" name R"(", "active": )" active                                                        \
    R"(, "layer": "UI", "rect": {}, "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": )" on \
    R"(, "group": "Menus" } ] })"
#define PAGE(name, active) \
    R"({ "name": ")" name R"(", "active": )" active R"(, "layer": "UI", "rect": { "anchoredPosition": [0, -715] } })"
// The macros work by pasting neighbouring string literals, so their arguments must be literals
// too. BG comes first among the Menus children and has no Toggle. Binding by active toggles gives
// ToA to A, ToB to B and ToC to C.
constexpr const char* kThreePages =
    R"({ "name": "Panel", "layer": "UI", "rect": {}, "components": [ { "type": "TabControl" } ], "children": [
  { "name": "Contents", "layer": "UI", "rect": {}, "components": [ { "type": "Image" } ], "children": [ )" PAGE(
        "A", "true") "," PAGE("B", "false") "," PAGE("C", "false") R"( ] },
  { "name": "Menus", "layer": "UI", "rect": {}, "components": [ { "type": "ToggleGroup" } ], "children": [
    { "name": "BG", "layer": "UI", "rect": {} }, )" TOGGLE("ToA", "true",
                                                           "true") "," TOGGLE("Unused", "false",
                                                                              "false") "," TOGGLE("ToB", "false",
                                                                                                  "true") "," TOGGLE("ToC",
                                                                                                                     "false",
                                                                                                                     "true") R"( ] } ] })";
#undef TOGGLE
#undef PAGE

class TabControlTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WriteResource("UI/Test/ThreePages", kThreePages);
    }
    // The panel, started and slid in.
    TabControl* Open(const char* resource, RectOffset inset = {}) {
        // Only the sign of inset.bottom counts here. The inset itself comes from the device: a
        // safe area starting at y 80 and 1360 high on a 1440 screen. It must be set before
        // CheckSafeArea() works out the padding.
        if (inset.bottom > 0) Screen::SetDevice(Device(2560, 1440, {0, 80, 2560, 1360}));
        BuildScene();
        UIManager::CheckSafeArea();
        EXPECT_EQ(UIManager::Padding().bottom > 0, inset.bottom > 0);
        SceneObject* panel = Instantiate(*Resources::LoadTemplate(resource), Views());
        auto* tabs = panel->Get<TabControl>();
        // Subscribed before the first frame runs, so an event raised for the first page during
        // those frames would end up in switches and fail the test that expects none.
        tabs->OnValueChanged.Subscribe([this](Transform* previous, Transform* selected) {
            switches.push_back(Name(previous) + ">" + Name(selected));
        });
        // At the 30 frames a second behind these counts, 40 frames are 1.33 s, which covers the
        // 0.95 s of delay and slide.
        Frames(40);  // 0.2 s, then the 0.75 s slide-in
        return tabs;
    }
    static std::string Name(const Transform* t) { return t ? t->GetSceneObject()->Name() : "none"; }
    // The path is relative to the panel and must exist, since the result of Find is used
    // unchecked.
    static float Y(const TabControl* tabs, const char* path) {
        return static_cast<RectTransform*>(tabs->GetTransform()->Find(path))->AnchoredPosition().y;
    }
    static bool Active(const TabControl* tabs, const char* path) {
        return tabs->GetTransform()->Find(path)->GetSceneObject()->ActiveSelf();
    }
    static Toggle* Menu(const TabControl* tabs, const char* name) {
        return tabs->GetTransform()->Find(std::string("Menus/") + name)->Get<Toggle>();
    }

    // Switches in the order they were raised, as "previous>selected".
    std::vector<std::string> switches;
};

TEST_F(TabControlTest, TheFrameTemplateSlidesInAndSwitchesPages) {
    TabControl* tabs = Open("UI/Common/TabControl");
    EXPECT_FLOAT_EQ(Y(tabs, "Menus"), 55);
    EXPECT_FLOAT_EQ(Y(tabs, "Contents"), 220);
    EXPECT_FLOAT_EQ(Y(tabs, "Contents/Page0"), TabControl::kShownPageY);
    EXPECT_FLOAT_EQ(tabs->contentsImage->color.a, 1);
    EXPECT_TRUE(switches.empty()) << "no event for the first page";

    Menu(tabs, "Menu1")->SetIsOn(true);
    EXPECT_EQ(switches, std::vector<std::string>{"Page0>Page1"});
    EXPECT_EQ(tabs->selectView.Get(), tabs->GetTransform()->Find("Contents/Page1"));
    // 16 frames are about 0.53 s, long enough for the old page to fade and be parked.
    Frames(16);
    EXPECT_FALSE(Active(tabs, "Contents/Page0"));
    EXPECT_FLOAT_EQ(Y(tabs, "Contents/Page0"), TabControl::kParkedPageY);
    EXPECT_TRUE(Active(tabs, "Contents/Page1"));
    EXPECT_FLOAT_EQ(Y(tabs, "Contents/Page1"), TabControl::kShownPageY);

    Menu(tabs, "Menu1")->SetIsOn(true);
    EXPECT_EQ(switches.size(), 1u) << "choosing the page shown does nothing";
}

TEST_F(TabControlTest, AQuickSecondSwitchFinishesTheFirstFadeAtOnce) {
    TabControl* tabs = Open("UI/Test/ThreePages");
    Menu(tabs, "ToB")->SetIsOn(true);
    // Three frames are 0.1 s, well inside the fade.
    Frames(3);
    EXPECT_TRUE(Active(tabs, "Contents/A")) << "still fading";
    Menu(tabs, "ToC")->SetIsOn(true);
    // No frame has run since the second switch, so A must have been deactivated and parked within
    // that SetIsOn call.
    EXPECT_FALSE(Active(tabs, "Contents/A"));
    EXPECT_FLOAT_EQ(Y(tabs, "Contents/A"), TabControl::kParkedPageY);
    EXPECT_EQ(switches, (std::vector<std::string>{"A>B", "B>C"})) << "the inactive toggle bound nothing";
    Frames(16);
    EXPECT_FALSE(Active(tabs, "Contents/B"));
    EXPECT_TRUE(Active(tabs, "Contents/C"));
    EXPECT_FLOAT_EQ(tabs->GetTransform()->Find("Contents/C")->Get<CanvasGroup>()->alpha, 1);
}

TEST_F(TabControlTest, HidingCallsBackOnlyWhenThePageHasLeft) {
    TabControl* tabs = Open("UI/Common/TabControl");
    int hidden = 0;
    tabs->HideOrShow(false, [&hidden] { ++hidden; });
    // 14 and then 16 frames bracket the 0.5 s mark: 0.47 s is too early for the callback, 0.53 s
    // is late enough.
    Frames(14);  // 0.47 s
    EXPECT_EQ(hidden, 0);
    Frames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(Y(tabs, "Contents/Page0"), TabControl::kParkedPageY);
    EXPECT_FLOAT_EQ(Y(tabs, "Menus"), -55);
    EXPECT_FLOAT_EQ(tabs->contentsImage->color.a, 0);

    int shown = 0;
    tabs->HideOrShow(true, [&shown] { ++shown; });
    // 23 frames are 0.77 s, just past the 0.75 s total.
    Frames(23);  // 0.25 s delay and 0.5 s slide
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(Y(tabs, "Contents/Page0"), TabControl::kShownPageY);
}

TEST_F(TabControlTest, ABottomInsetRaisesThePanelAndItsBackgroundReachesTheEdge) {
    // The 1 merely asks for an inset; the expected numbers use the padding read back afterwards.
    TabControl* tabs = Open("UI/Common/TabControl", {0, 0, 0, 1});
    const float bottom = static_cast<float>(UIManager::Padding().bottom);
    EXPECT_FLOAT_EQ(Y(tabs, "Menus"), bottom + 55);
    EXPECT_FLOAT_EQ(Y(tabs, "Contents"), bottom + 220);
    // The background is as tall as the padding and shifted down by half of it: with a padding of
    // 60 it is 60 high at y -30.
    EXPECT_FLOAT_EQ(Y(tabs, "Menus/BG"), -bottom / 2);
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(tabs->GetTransform()->Find("Menus/BG"))->SizeDelta().y, bottom);
    tabs->HideOrShow(false, {});
    Frames(16);
    // The hidden position mirrors the shown one, inset included: with a padding of 60, Menus goes
    // from 115 to -115.
    EXPECT_FLOAT_EQ(Y(tabs, "Menus"), -bottom - 55);
}

}  // namespace
