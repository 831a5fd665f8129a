/*
 * Checks the view stack: opening, returning, removing, failed opens, lookup by type, and layout
 * when the safe area or orientation changes. The views here record the calls they receive in one
 * shared list, so the tests can compare which calls came and in what order. Templates are written
 * as resources under the view's type name before a test builds its scene and uses UIManager's
 * static state. Destruction takes effect only after frames have run, so some tests advance frames
 * before checking it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UIExtensions/UIManager.h"
#include "Views/Web/App2WebView.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The views append to this log in call order. It outlives a test and a Restart, so SetUp and the
// restarting loops clear it.
std::vector<std::string> calls;

// Records the calls it gets under TypeName(), so subclasses log under their own names. Show passes
// on to the base class, while PassValue and Layout only record.
class FirstView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(FirstView)
    void PassValue(const ViewModel& model) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so
        // received stays empty unless the model holds exactly a std::string.
        if (auto* text = std::any_cast<std::string>(&model)) received = *text;
        calls.push_back(std::string(TypeName()) + ".PassValue");
    }
    void Show() override {
        calls.push_back(std::string(TypeName()) + ".Show");
        ViewBehaviour::Show();
    }
    void Layout(bool init) override { calls.push_back(std::string(TypeName()) + (init ? ".Layout(init)" : ".Layout")); }
    std::string received;
};
class SecondView : public FirstView {
public:
    ENGINE_COMPONENT(SecondView)
};
// Opens an overlay on the current view from its destroy handler.
class OverlayOnDestroyView : public FirstView {
public:
    ENGINE_COMPONENT(OverlayOnDestroyView)
    Ref<SecondView> overlay;

protected:
    void OnDestroy() override { overlay = UIManager::AddToCurrentView<SecondView>(); }
};
// A part that cannot be made: a template holding it cannot be built.
class UnbuildablePart : public Component {
public:
    ENGINE_COMPONENT(UnbuildablePart)
    UnbuildablePart() { throw std::runtime_error("cannot be made"); }
};
ENGINE_REGISTER_COMPONENT(UnbuildablePart)
ENGINE_REGISTER_COMPONENT(FirstView)
ENGINE_REGISTER_COMPONENT(SecondView)
ENGINE_REGISTER_COMPONENT(OverlayOnDestroyView)

class UIManagerTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        calls.clear();
        for (const char* name : {"FirstView", "SecondView", "OverlayOnDestroyView"})
            WriteResource(
                std::string("UI/") + name,
                std::string(R"({"name": ")") + name + R"(", "rect": {}, "components": [{"type": ")" + name + R"("}]})");
        // Templates that fail in different ways: Broken parses but lacks a view component, and
        // Unbuildable throws although it also lists a valid FirstView. The name Missing, used
        // below, has no resource at all.
        WriteResource("UI/Broken", R"({"name": "Broken", "rect": {}})");
        WriteResource(
            "UI/Unbuildable",
            R"({"name": "Unbuildable", "rect": {}, "components": [{"type": "FirstView"}, {"type": "UnbuildablePart"}]})");
    }
};

TEST_F(UIManagerTest, ShowReturnAndRemoveKeepTheStack) {
    BuildScene();
    auto* first = UIManager::Show<FirstView>(std::string("model"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->received, "model");
    EXPECT_EQ(first->GetTransform()->Parent(), UIManager::normalViewRoot.Get());
    auto* second = UIManager::Show<SecondView>();
    // A Ref turns false once its view is destroyed, which the raw pointer cannot show.
    Ref<SecondView> secondAlive(second);
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf()) << "Show hides the view below";
    EXPECT_EQ(UIManager::CurrentView.Get(), second);
    EXPECT_EQ(UIManager::PreviousView(), first);

    // Clearing here leaves only the calls made by Return. The one expected entry shows that
    // returning calls Show on the uncovered view and neither PassValue nor Layout.
    calls.clear();
    UIManager::Return();
    EXPECT_EQ(UIManager::allViews.size(), 1u);
    EXPECT_EQ(UIManager::CurrentView.Get(), first);
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"FirstView.Show"}));
    Frames(1);
    EXPECT_FALSE(secondAlive) << "the returned-from view is destroyed";

    auto* third = UIManager::Add<SecondView>();
    UIManager::Remove(third);
    EXPECT_EQ(UIManager::allViews.size(), 1u);
    EXPECT_EQ(UIManager::CurrentView.Get(), third) << "Remove leaves CurrentView as it was";
    // This view hangs on the UI root and is not in allViews, so the size is 1 before and after its
    // removal.
    auto* overlay = UIManager::AddToUIRoot<SecondView>();
    UIManager::Remove(overlay);
    EXPECT_EQ(UIManager::allViews.size(), 1u) << "removing a view that is not stacked only closes it";
}

TEST_F(UIManagerTest, AViewThatClosedItselfLeavesTheStack) {
    // With 0 frames the closed view still exists and awaits destruction; with 1 frame it is gone.
    // The stack must pass over it in both states.
    for (int framesAfterClose : {0, 1}) {
        SCOPED_TRACE(framesAfterClose);
        Restart();
        calls.clear();
        BuildScene();
        auto* first = UIManager::Show<FirstView>();
        auto* second = UIManager::Show<SecondView>();
        auto* third = UIManager::Show<SecondView>();
        third->Close();
        Frames(framesAfterClose);
        // Had the closed third view still counted, the previous view would be second.
        EXPECT_EQ(UIManager::PreviousView(), first);
        EXPECT_EQ(UIManager::GetView<SecondView>(), second);

        calls.clear();
        UIManager::Return();
        EXPECT_TRUE(second->IsDestroyPending() || second->GetSceneObject()->IsDestroyPending());
        EXPECT_EQ(UIManager::CurrentView.Get(), first);
        EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(calls, (std::vector<std::string>{"FirstView.Show"}));
        EXPECT_EQ(UIManager::allViews.size(), 1u);
    }
}

TEST_F(UIManagerTest, AFailedShowKeepsTheViewOnScreen) {
    BuildScene();
    auto* first = UIManager::Show<FirstView>();
    for (const char* name : {"Missing", "Broken", "Unbuildable"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UIManager::Show(name), nullptr);
        // A Show that hid the old view before the new one was built would fail here.
        EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(UIManager::CurrentView.Get(), first);
        EXPECT_EQ(UIManager::allViews.size(), 1u);
    }
}

// Remove takes the view off the stack but leaves CurrentView on it, so the overlay requested in
// OnDestroy goes onto a view that is itself being destroyed. It must not survive there.
TEST_F(UIManagerTest, AnOverlayOpenedOnARemovedViewGoesWithIt) {
    BuildScene();
    UIManager::Show<FirstView>();
    auto* removed = UIManager::Show<OverlayOnDestroyView>();
    Ref<OverlayOnDestroyView> removedAlive(removed);
    UIManager::Remove(removed);
    ASSERT_EQ(UIManager::CurrentView.Get(), removed) << "Remove leaves CurrentView on the removed view";
    calls.clear();
    Frames(1);  // the view's object is destroyed at the end of this frame and opens the overlay meanwhile
    EXPECT_FALSE(removedAlive);
    EXPECT_EQ(calls, (std::vector<std::string>{"SecondView.PassValue"})) << "the overlay was opened";
    Frames(2);
    // Inactive objects are searched too, so an overlay that was merely hidden would be found.
    EXPECT_TRUE(canvas_->GetAllInChildren<SecondView>(Inactive::Included).empty());
}

TEST_F(UIManagerTest, GetViewMatchesExactTypesOnStackedViewsFromTheBottom) {
    BuildScene();
    EXPECT_EQ(UIManager::GetView<App2WebView>(), nullptr);
    UIManager::AddToUIRoot<FirstView>();
    EXPECT_EQ(UIManager::GetView<FirstView>(), nullptr) << "overlays are never found";
    auto* second = UIManager::Show<SecondView>();
    EXPECT_EQ(UIManager::GetView<FirstView>(), nullptr) << "a subclass does not match";
    // Two FirstViews now lie above the SecondView; the lower one is expected, so a search from the
    // top down would fail.
    auto* lower = UIManager::Show<FirstView>();
    UIManager::Show<FirstView>();
    EXPECT_EQ(UIManager::GetView<FirstView>(), lower);
    EXPECT_EQ(UIManager::GetView<SecondView>(), second);
}

TEST_F(UIManagerTest, UnusableTemplatesPushNothing) {
    BuildScene();
    EXPECT_EQ(UIManager::Show("Missing"), nullptr);
    EXPECT_EQ(UIManager::Show("Broken"), nullptr);
    EXPECT_TRUE(UIManager::allViews.empty());

    auto* first = UIManager::Show<FirstView>();
    for (const char* name : {"Missing", "Broken"}) {
        EXPECT_EQ(UIManager::Show(name), nullptr) << name;
        EXPECT_EQ(UIManager::allViews.size(), 1u) << name;
        EXPECT_EQ(UIManager::CurrentView.Get(), first) << name;
        EXPECT_EQ(Views()->ChildCount(), 1) << name << ": no half-made view is left";
        EXPECT_TRUE(first->GetSceneObject()->ActiveSelf()) << name << ": a failed Show leaves the current view shown";
    }
}

// The safe area is checked before the view is shown. In the first case it equals the 2400 × 1080
// screen and no Layout follows; in the second, 80 pixels are cut off the left and Layout runs with
// init set, after PassValue.
TEST_F(UIManagerTest, NewViewSeesPassValueThenLayoutOnlyOnNotchedDevices) {
    struct Case {
        const char* name;
        Rect safeArea;
        std::vector<std::string> expected;
    } cases[] = {
        {"full screen", {0, 0, 2400, 1080}, {"FirstView.PassValue"}},
        {"notched", {80, 0, 2320, 1080}, {"FirstView.PassValue", "FirstView.Layout(init)"}},
    };
    for (const Case& c : cases) {
        Restart();
        calls.clear();
        Screen::SetDevice(Device(2400, 1080, c.safeArea));
        BuildScene();
        UIManager::CheckSafeArea();
        UIManager::Show<FirstView>();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(UIManagerTest, SafeAreaPaddingFollowsTheOrientation) {
    // Canvas height is 2048 (matched), so its width is 2048 × 2400 / 1080 = 4551.1.
    Screen::SetDevice(Device(2400, 1080, {100, 0, 2200, 1000}));
    BuildScene();
    auto* view = UIManager::Show<FirstView>();
    UIManager::CheckSafeArea();
    ASSERT_TRUE(UIManager::canSetUILayout);
    // e = 2048 × 2200 / 1000 = 4505.6 → OffsetX = 45; OffsetY = |2048 − 4551.1 × 1000 / 2200| = 20
    EXPECT_EQ(UIManager::OffsetX(), 45);
    EXPECT_EQ(UIManager::OffsetY(), 20);
    EXPECT_EQ(UIManager::Padding(), (RectOffset{45, 0, 0, 20}));

    // Each step uses another orientation than the step before it; a repeated one would leave the
    // log empty. The 45 moves to another field with each turn, while the 20 stays in the last
    // field until the upside-down step swaps the two.
    struct Step {
        ScreenOrientation deviceTurn;
        bool portraitAllowed;
        RectOffset padding;
    } steps[] = {
        {ScreenOrientation::LandscapeRight, false, {0, 45, 0, 20}},
        {ScreenOrientation::LandscapeLeft, false, {45, 0, 0, 20}},
        {ScreenOrientation::Portrait, true, {0, 0, 45, 20}},
        {ScreenOrientation::PortraitUpsideDown, true, {0, 0, 20, 45}},
    };
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    for (const Step& s : steps) {
        // Only the pair that holds the wanted orientation is allowed, so auto-rotation can follow
        // the turn.
        Screen::SetAutorotate(ScreenOrientation::Portrait, s.portraitAllowed);
        Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, s.portraitAllowed);
        Screen::SetAutorotate(ScreenOrientation::LandscapeLeft, !s.portraitAllowed);
        Screen::SetAutorotate(ScreenOrientation::LandscapeRight, !s.portraitAllowed);
        // Copying the current profile keeps its size and safe area, so the turn is the only
        // change.
        DeviceProfile turned = Screen::Device();
        turned.orientation = s.deviceTurn;
        Screen::SetDevice(turned);
        view->GetSceneObject()->SetActive(false);
        calls.clear();
        UIManager::SetUILayout();
        EXPECT_EQ(UIManager::Padding(), s.padding) << static_cast<int>(s.deviceTurn);
        EXPECT_EQ(calls, (std::vector<std::string>{"FirstView.Layout"})) << "inactive views are laid out too";
        calls.clear();
        UIManager::SetUILayout();
        EXPECT_TRUE(calls.empty()) << "nothing changes until the device turns again";
    }
}

TEST_F(UIManagerTest, PortraitStartsWithTheNotchOnTop) {
    Screen::SetDevice(Device(2400, 1080, {100, 0, 2200, 1000}));
    Screen::SetOrientation(ScreenOrientation::Portrait);
    BuildScene();
    // The fractions are dropped here too: 8088.9 × 1000 / 2200 − 3640 = 36.8 gives 36, and 8088.9
    // − 3640 × 2200 / 1000 = 80.9 gives 80.
    UIManager::CheckSafeArea();
    // A 3640 × 8088.9 canvas on a 1000 × 2200 safe area: 36 units too narrow, 80 too tall.
    EXPECT_EQ(UIManager::Padding(), (RectOffset{0, 0, 36, 80}));
}

TEST_F(UIManagerTest, OrientationSwitchChangesTheReferenceResolution) {
    Screen::SetDevice(Device(2400, 1080, {0, 0, 2400, 1080}));
    BuildScene();
    UIManager::Show<FirstView>();
    UIManager::CheckSafeArea();
    calls.clear();
    // Switching to portrait sets the orientation, changes which turns are allowed and puts the
    // canvas width at 2048; switching back puts the height at 2048 instead.
    UIManager::OrientationSwitch(true);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(Screen::IsAutorotateAllowed(ScreenOrientation::PortraitUpsideDown));
    EXPECT_FALSE(Screen::IsAutorotateAllowed(ScreenOrientation::LandscapeLeft));
    EXPECT_FLOAT_EQ(UIManager::Root()->GetRect().width, 2048.0f) << "the whole portrait reference 2048 × 3640";
    EXPECT_EQ(calls, (std::vector<std::string>{"FirstView.Layout"})) << "laid out even without a notch";
    UIManager::OrientationSwitch(false);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(UIManager::Root()->GetRect().height, 2048.0f);
}

}  // namespace
