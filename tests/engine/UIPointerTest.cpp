// The pointer over the interface: raycasts through canvases and masks, clicks, drags and sliders.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Slider.h"
#include "UIFixture.h"

namespace {

using namespace ui_test;

// Logs the pointer events it receives.
class Probe : public Behaviour,
              public IPressHandler,
              public IReleaseHandler,
              public IClickHandler,
              public IDragStartHandler,
              public IDragHandler,
              public IDragEndHandler {
public:
    // Entries are kept in the order of the calls, so one comparison checks which events came, how
    // often and in what sequence.
    std::vector<std::string> log;
    // Names the object that took the press and not the one the event was sent to, so a test can
    // see that the two agree.
    void OnPointerDown(PointerEvent& e) override { log.push_back("down " + e.pointerPress->Name()); }
    void OnPointerUp(PointerEvent& e) override { log.push_back("up " + e.pointerPress->Name()); }
    void OnPointerClick(PointerEvent&) override { log.push_back("click"); }
    void OnDragStart(PointerEvent&) override { log.push_back("begin"); }
    // The cast cuts the horizontal delta to a whole number: a move from x = 100 to x = 130 is
    // logged as "drag 30", without the decimals std::to_string would add to a float.
    void OnDrag(PointerEvent& e) override { log.push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void OnDragEnd(PointerEvent&) override { log.push_back("end"); }
};

// --- raycasts

TEST_F(UITest, RaycastsListTopmostFirstAcrossCanvasesAndSiblings) {
    // Back covers 100..300 on both axes, Front 150..350 and Label 150..200 inside Front. So (160,
    // 160) lies on all three, (120, 120) on Back alone and (320, 320) on Front alone, each time
    // with the backdrop of the other canvas behind.
    SceneObject* back = Element("Back", canvas, {100, 100, 200, 200});
    back->Add<Image>();
    SceneObject* front = Element("Front", canvas, {150, 150, 200, 200});
    front->Add<Image>();
    Element("Label", front, {0, 0, 50, 50})->Add<Text>();
    SceneObject* lower = MakeCanvas("Lower");
    Element("Backdrop", lower, {0, 0, 800, 600})->Add<Image>();
    // Lower was made after the main canvas, yet its backdrop is expected last: the sorting order
    // decides between canvases before the order of siblings counts.
    canvas->Get<Canvas>()->sortingOrder = 1;

    auto names = [this](Vector2 at) {
        std::vector<std::string> out;
        for (SceneObject* o : events->RaycastAll(at)) out.push_back(o->Name());
        return out;
    };
    EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"Label", "Front", "Back", "Backdrop"}));
    EXPECT_EQ(names({120, 120}), (std::vector<std::string>{"Back", "Backdrop"}));
    EXPECT_EQ(names({320, 320}), (std::vector<std::string>{"Front", "Backdrop"}));

    // The test runs no frame after the change, so the raycast has to go by the order as it stands
    // at the call.
    canvas->Get<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(names({120, 120}), (std::vector<std::string>{"Backdrop", "Back"}));

    // The backdrop fills the screen and would be under the pointer wherever it goes. With its
    // canvas inactive, (50, 50) is over nothing and (120, 120) over Back.
    lower->SetActive(false);
    MoveTo({50, 50});
    EXPECT_FALSE(events->IsPointerOverObject());
    MoveTo({120, 120});
    EXPECT_TRUE(events->IsPointerOverObject());
}

TEST_F(UITest, RaycastsFollowTheShapeOfRotatedAndScaledElements) {
    SceneObject* diamond = Element("Diamond", canvas, {300, 200, 100, 100});
    diamond->Add<Image>();
    // With the pivot in the middle, the position (300, 200) names the centre, and the turn and the
    // scaling below work around that point instead of around a corner.
    RectOf(diamond)->SetPivot({0.5f, 0.5f});
    diamond->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    diamond->GetTransform()->SetLocalScale({2, 2, 1});

    SceneObject* collapsed = Element("Collapsed", canvas, {600, 100, 100, 100});
    collapsed->Add<Image>();
    // A width scaled to zero gives a transform without an inverse, so a screen point has no single
    // place in the element's own rect. The point (600, 150) lies exactly on the remaining line and
    // is still expected to miss.
    collapsed->GetTransform()->SetLocalScale({0, 1, 1});

    // The diamond's centre is (300, 200), its corners 141 px away along the axes; the collapsed
    // element is the line x = 600 from y = 100 to 200.
    const struct {
        Vector2 point;
        bool hit;
    } cases[] = {
        {{300, 200}, true},  {{300, 335}, true},  {{435, 200}, true},
        {{300, 345}, false}, {{395, 295}, false}, {{600, 150}, false},
    };
    // On the diamond a point hits while its horizontal and vertical distances from the centre add
    // up to no more than 141: (300, 335) has 135, (300, 345) has 145. (395, 295) has 95 + 95 = 190
    // and misses, though it lies inside the same square before the turn.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(!events->RaycastAll(c.point).empty(), c.hit);
    }
}

TEST_F(UITest, RaycastsMissOutsideEnclosingMasks) {
    SceneObject* viewport = Element("Viewport", canvas, {100, 100, 200, 200});
    viewport->Add<RectMask>();
    // Positions are relative to the parent, so Inner spans x 200..400 and y 100..200 on the screen
    // and sticks out of the viewport on the right.
    SceneObject* inner = Element("Inner", viewport, {100, 0, 200, 100});
    auto* innerMask = inner->Add<RectMask>();
    Element("Item", inner, {-200, -200, 600, 600})->Add<Image>();

    // The item covers the screen; the masks meet in x 200..300, y 100..200.
    const struct {
        Vector2 point;
        bool hit;
    } cases[] = {
        {{250, 150}, true}, {{150, 150}, false}, {{350, 150}, false}, {{250, 250}, false}, {{50, 50}, false},
    };
    // Both masks have to contain the point. (150, 150) and (250, 250) are inside the viewport but
    // outside Inner, (350, 150) is inside Inner but outside the viewport, and (50, 50) is outside
    // both.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(!events->RaycastAll(c.point).empty(), c.hit);
    }

    // The viewport's mask stays on. (150, 150) was cut off by the inner mask alone, so it hits
    // once that one is disabled.
    innerMask->SetEnabled(false);
    EXPECT_FALSE(events->RaycastAll({150, 150}).empty()) << "a disabled mask clips nothing";
}

// --- clicks

TEST_F(UITest, ClickReachesTheButtonUnderThePointer) {
    Button* ok = MakeButton("OK", canvas, {100, 100, 200, 50});
    // The label covers the whole button and lies over it, so the raycast meets the text first and
    // the click has to climb from there to the button.
    Element("Label", ok->GetSceneObject(), {0, 0, 200, 50})->Add<Text>();
    MakeButton("Cancel", canvas, {400, 100, 200, 50});

    Click({150, 120});
    EXPECT_EQ(clicked, (std::vector<std::string>{"OK"}));
    Click({450, 120});
    // Over neither button: the list checked next must not have grown by this click.
    Click({50, 50});
    EXPECT_EQ(clicked, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(UITest, AClickHandlerThatThrowsIsLoggedAndInputGoesOn) {
    std::vector<std::string> logged;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        // Other kinds of message are left out, so that the exact comparison below depends on
        // nothing else the engine may log.
        if (type == LogType::Exception) logged.push_back(message);
    });
    // Comes on top of the subscriber that records the button's name, which is why "Failing" is
    // still expected in clicked although this one throws.
    MakeButton("Failing", canvas, {100, 100, 200, 50})->onClick.Subscribe([] {
        throw std::runtime_error("no network");
    });
    MakeButton("OK", canvas, {400, 100, 200, 50});

    Click({150, 120});
    EXPECT_EQ(logged, (std::vector<std::string>{"Exception in /Canvas/Failing (Button): no network"}));
    // The second click shows that the exception left the pointer's state fit for a new press and
    // release.
    Click({450, 120});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Failing", "OK"}));
}

TEST_F(UITest, PressGoesToTheNearestHandlerUpwardsAndTheReleaseToTheSameObject) {
    SceneObject* panel = Element("Panel", canvas, {0, 0, 400, 400});
    panel->Add<Image>();
    auto* probe = panel->Add<Probe>();
    MakeButton("OK", panel, {100, 100, 200, 50});

    // The button takes the click but not the press, so the press climbs on to the panel and the
    // release follows it there. The probe logs no "click", because the button is the nearer click
    // handler.
    Click({150, 120});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down Panel", "up Panel"}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"OK"}));

    probe->log.clear();
    // This spot is on the bare panel, so press and click go to the same handler. The release is 5
    // px away, which still counts as a click and starts no drag.
    Press({50, 50});
    Release({55, 50});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down Panel", "up Panel", "click"}));
}

TEST_F(UITest, PressAndReleaseOnDifferentButtonsIsNoClick) {
    MakeButton("OK", canvas, {100, 100, 200, 50});
    MakeButton("Cancel", canvas, {400, 100, 200, 50});

    Press({150, 120});
    // The way from OK to Cancel leads through the gap between them, and the release is over a
    // button that never got the press. Neither may fire.
    MoveTo({300, 120});
    Release({450, 120});
    EXPECT_TRUE(clicked.empty());

    // The same with a release over nothing at all.
    Press({150, 120});
    Release({50, 50});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(UITest, LaterSiblingsOverTheButtonBlockItsClickUnlessTheyLetRaycastsThrough) {
    const struct {
        const char* overlay;
        std::function<void(SceneObject*)> setup;
        // The expected outcome. In the loop below the bare name clicked is the fixture's list of
        // fired buttons, and c.clicked is this flag.
        bool clicked;
    } cases[] = {
        {"opaque", [](SceneObject*) {}, false},
        {"earlier sibling", [](SceneObject* o) { o->GetTransform()->SetAsFirstSibling(); }, true},
        {"not a raycast target", [](SceneObject* o) { o->Get<Image>()->raycastTarget = false; }, true},
        {"disabled image", [](SceneObject* o) { o->Get<Image>()->SetEnabled(false); }, true},
        {"inactive", [](SceneObject* o) { o->SetActive(false); }, true},
        {"group not blocking raycasts", [](SceneObject* o) { o->Add<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"group over a blocking child",
         [](SceneObject* o) {
             // The child's image could block the click by itself, so the group found on its parent
             // has to count for it too, even though the group is added after the child.
             Element("Child", o, {0, 0, 800, 600})->Add<Image>();
             o->Add<CanvasGroup>()->blocksRaycasts = false;
         },
         true},
        {"disabled group",
         [](SceneObject* o) {
             auto* group = o->Add<CanvasGroup>();
             group->blocksRaycasts = false;
             // A disabled group counts as no group: its blocksRaycasts = false is ignored and the
             // overlay's image blocks the click again.
             group->SetEnabled(false);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        // Each case needs a scene and a click list of its own, or an overlay or click from the
        // case before would spoil the count at the end.
        Fresh();
        MakeButton("OK", canvas, {100, 100, 200, 50});
        // Made after the button, so it lies over it and blocks it by default. The setup runs
        // afterwards and changes one thing about that.
        SceneObject* overlay = Element("Overlay", canvas, {0, 0, 800, 600});
        overlay->Add<Image>();
        c.setup(overlay);

        Click({150, 120});
        EXPECT_EQ(clicked.size(), c.clicked ? 1u : 0u);
    }
}

TEST_F(UITest, OnlyEnabledInteractableButtonsFire) {
    // The panel has no image and can't catch the click itself, so in these cases it matters solely
    // through the group it is given.
    const struct {
        const char* what;
        std::function<void(Button*, SceneObject* panel)> setup;
        bool clicked;
    } cases[] = {
        {"interactable", [](Button*, SceneObject*) {}, true},
        {"switched off", [](Button* b, SceneObject*) { b->interactable = false; }, false},
        {"disabled", [](Button* b, SceneObject*) { b->SetEnabled(false); }, false},
        {"panel group not interactable", [](Button*, SceneObject* p) { p->Add<CanvasGroup>()->interactable = false; },
         false},
        {"own group ignores the panel's",
         [](Button* b, SceneObject* p) {
             p->Add<CanvasGroup>()->interactable = false;
             // The button's own group is left interactable and ends the search upwards there, so
             // the panel's switched-off group is not reached.
             b->GetSceneObject()->Add<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"panel group disabled",
         [](Button*, SceneObject* p) {
             auto* group = p->Add<CanvasGroup>();
             group->interactable = false;
             group->SetEnabled(false);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SceneObject* panel = Element("Panel", canvas, {0, 0, 800, 600});
        Button* button = MakeButton("OK", panel, {100, 100, 200, 50});
        c.setup(button, panel);

        Click({150, 120});
        EXPECT_EQ(clicked.size(), c.clicked ? 1u : 0u);
    }
}

TEST_F(UITest, QuickClicksOnTheSameObjectCountUp) {
    // Time moves by 0.1 a frame whatever the machine's speed, so the gap between clicks is set by
    // the number of frames run.
    Time::SetClock(std::make_unique<SteppedClock>(0.1));
    SceneObject* target = Element("Target", canvas, {100, 100, 100, 100});
    target->Add<Image>();
    struct Counter : Behaviour, IClickHandler {
        std::vector<int> counts;
        void OnPointerClick(PointerEvent& e) override { counts.push_back(e.clickCount); }
    };
    auto* counter = target->Add<Counter>();

    Click({150, 150});
    Click({150, 150});
    // Five frames add 0.5 to the gap, too long for a double click, so the count starts again at 1
    // instead of going on to 3.
    Engine::RunFrames(5);
    Click({150, 150});
    EXPECT_EQ(counter->counts, (std::vector<int>{1, 2, 1}));
}

// --- drags

TEST_F(UITest, MovingPastTheThresholdWhileHeldDragsInsteadOfClicking) {
    const struct {
        const char* what;
        // Positions on the screen, not steps: {130, 100} then {160, 100} gives two deltas of 30
        // from a press at (100, 100).
        std::vector<Vector2> moves;
        // The release comes before the end of the drag, and a drag rules out the click. That holds
        // for "past and back" too, where the pointer returns to the point of the press.
        std::vector<std::string> log;
    } cases[] = {
        {"still", {}, {"down List", "up List", "click"}},
        {"within the threshold", {{108, 100}, {100, 106}}, {"down List", "up List", "click"}},
        {"past the threshold",
         {{130, 100}, {160, 100}},
         {"down List", "begin", "drag 30", "drag 30", "up List", "end"}},
        {"past and back", {{130, 100}, {100, 100}}, {"down List", "begin", "drag 30", "drag -30", "up List", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SceneObject* list = Element("List", canvas, {0, 0, 400, 400});
        list->Add<Image>();
        auto* probe = list->Add<Probe>();
        // Row lies over the pressed point but has no handler, so the events have to climb to List,
        // whose name the log shows.
        Element("Row", list, {0, 0, 400, 200})->Add<Image>();

        Press({100, 100});
        Vector2 at{100, 100};
        // Keeps the last position for the release, so letting go adds no movement. Without moves
        // that is the point of the press.
        for (Vector2 m : c.moves) MoveTo(at = m);
        Release(at);
        EXPECT_EQ(probe->log, c.log);
    }
}

TEST_F(UITest, ASliderFollowsThePointerAlongItsDirection) {
    const struct {
        const char* what;
        Slider::Direction direction;
        // The track spans x 100..300 and y 100..200. Left to right, x = 150 gives 50 / 200 = 0.25
        // and x = 190 gives 0.45. Bottom to top, y = 150 gives 50 / 100 = 0.5 and y = 190 gives
        // 0.9. Movement across the direction changes nothing.
        Vector2 press, drag;
        float pressed, dragged;
        Vector2 handleMin, handleMax;  // the handle's anchors after the drag
    } cases[] = {
        {"left to right", Slider::Direction::LeftToRight, {150, 150}, {190, 120}, 0.25f, 0.45f, {0.45f, 0}, {0.45f, 1}},
        {"bottom to top", Slider::Direction::BottomToTop, {150, 150}, {120, 190}, 0.5f, 0.9f, {0, 0.9f}, {1, 0.9f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        SceneObject* track = Element("Track", canvas, {100, 100, 200, 100});
        track->Add<Image>();
        auto* slider = track->Add<Slider>();
        slider->direction = c.direction;
        // The slider moves the handle by its anchors: along the direction both take the value,
        // across it they stretch from 0 to 1.
        slider->handleRect = RectOf(Element("Handle", track, {0, 0, 20, 20}));
        std::vector<float> values;
        slider->onValueChanged.Subscribe([&values](float v) { values.push_back(v); });
        Press(c.press);
        MoveTo(c.drag);
        Release(c.drag);
        // One value from the press and one from the move; the release at the same point reports
        // none. Fatal, because the next lines index the list.
        ASSERT_EQ(values.size(), 2u);
        EXPECT_NEAR(values[0], c.pressed, 1e-5f);
        EXPECT_NEAR(values[1], c.dragged, 1e-5f);
        EXPECT_NEAR(slider->handleRect->AnchorMin().x, c.handleMin.x, 1e-5f);
        EXPECT_NEAR(slider->handleRect->AnchorMin().y, c.handleMin.y, 1e-5f);
        EXPECT_NEAR(slider->handleRect->AnchorMax().x, c.handleMax.x, 1e-5f);
        EXPECT_NEAR(slider->handleRect->AnchorMax().y, c.handleMax.y, 1e-5f);
    }
}

}  // namespace
