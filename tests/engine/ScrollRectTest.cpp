/*
 * Drives a ScrollRect with simulated pointer and wheel input and reads where its content ends up.
 * SetUp builds the screen, canvas, view and list, and ticks once before any input. DragBy and
 * Release then feed input one frame at a time, since each change needs a tick to be seen. The
 * clock steps by a fixed 1/30 s, so speeds and settling times come out the same on each run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/ScrollRect.h"

namespace {

using namespace engine;

// The cast is unchecked, so this is only for objects created with the third argument true, which
// have a RectTransform.
RectTransform* RectOf(SceneObject* object) { return static_cast<RectTransform*>(object->GetTransform()); }

// The middle of the screen, and so inside the view.
constexpr Vector2 kCentre{400, 300};

// An 800×600 screen with a 400×400 view in its middle over a list 1000 high, top edges aligned:
// the list's y runs from 0 (top shown) to 600 (bottom shown).
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Time::SetClock(std::make_unique<SteppedClock>(1.0 / 30));
        DeviceProfile device;
        device.width = 800;
        device.height = 600;
        device.safeArea = {0, 0, 800, 600};
        Screen::SetDevice(device);
        SceneObject::Create("EventSystem")->Add<EventSystem>();
        SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas->Add<Canvas>();
        SceneObject* view = SceneObject::Create("View", canvas->GetTransform(), true);
        RectOf(view)->SetSizeDelta({400, 400});
        view->Add<Image>();
        SceneObject* content = SceneObject::Create("Content", view->GetTransform(), true);
        list_ = RectOf(content);
        // Anchors and pivot all sit at the middle of the top edge, so y = 0 lines up the tops. The
        // bottom shows at 1000 - 400 = 600.
        list_->SetAnchorMin({0.5f, 1});
        list_->SetAnchorMax({0.5f, 1});
        list_->SetPivot({0.5f, 1});
        list_->SetSizeDelta({400, 1000});
        scroll_ = view->Add<ScrollRect>();
        scroll_->content = list_;
        // Off by default here, so that content stays where the drag left it; the inertia test
        // turns it on.
        scroll_->inertia = false;
        Engine::Tick();
    }
    void TearDown() override { Engine::Reset(); }

    // Holds the pointer and moves it by dy in ten steps, after a first 20-pixel step that starts
    // the drag.
    void DragBy(float dy) {
        Input::MovePointer(kCentre);
        Input::PressMouse(0);
        Engine::Tick();
        // The first step goes the same way as the drag and is not part of the distance the content
        // moves. With dy = 200 the pointer travels 220 pixels and the list 200.
        Vector2 at = kCentre + Vector2{0, dy < 0 ? -20.0f : 20.0f};
        Input::MovePointer(at);
        Engine::Tick();
        for (int i = 0; i < 10; ++i) {
            at += Vector2{0, dy / 10};
            Input::MovePointer(at);
            Engine::Tick();
        }
    }
    static void Release() {
        Input::ReleaseMouse(0);
        Engine::Tick();
    }
    float Y() const { return list_->AnchoredPosition().y; }

    RectTransform* list_ = nullptr;
    ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentWithinItsMovementRule) {
    using M = ScrollRect::MovementType;
    struct Case {
        const char* name;
        M movement;
        bool vertical;
        float drag;
        // The range allowed before release. Elastic content pulled 100 past its end has to give
        // way, but by less than the pointer moved, hence -99 to -1.
        float whileHeldMin, whileHeldMax;
        float settled;
    };
    const Case cases[] = {
        {"unrestricted", M::Unrestricted, true, 200, 200, 200, 200},
        {"unrestricted past the end", M::Unrestricted, true, -100, -100, -100, -100},
        {"clamped at the top", M::Clamped, true, -100, 0, 0, 0},
        {"clamped at the bottom", M::Clamped, true, 800, 600, 600, 600},
        {"elastic at the top", M::Elastic, true, -100, -99, -1, 0},
        {"elastic inside", M::Elastic, true, 300, 300, 300, 300},
        {"horizontal only", M::Unrestricted, false, 200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so each starts again from the top.
        list_->SetAnchoredPosition({0, 0});
        scroll_->movementType = c.movement;
        scroll_->vertical = c.vertical;
        DragBy(c.drag);
        EXPECT_GE(Y(), c.whileHeldMin);
        EXPECT_LE(Y(), c.whileHeldMax);
        Release();
        // Two seconds of frames, time for elastic content to spring back. The other cases must not
        // move in them.
        Engine::RunFrames(60);
        EXPECT_NEAR(Y(), c.settled, 0.5f);
    }
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsDown) {
    scroll_->movementType = ScrollRect::MovementType::Unrestricted;
    scroll_->inertia = true;
    DragBy(300);
    // Read before Release, whose own tick may already carry the content on.
    float released = Y();
    Release();
    float speed = scroll_->Velocity().y;
    Engine::RunFrames(10);
    float carried = Y();
    EXPECT_GT(speed, 0);
    EXPECT_GT(carried, released);
    EXPECT_LT(scroll_->Velocity().y, speed);
    Engine::RunFrames(300);
    // After ten more seconds the speed has to be exactly zero, not just very small.
    EXPECT_EQ(scroll_->Velocity(), Vector2::Zero());
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity) {
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    scroll_->scrollSensitivity = 50;
    Input::MovePointer(kCentre);
    // Two notches at a sensitivity of 50 move the list from 0 to 100.
    Input::ScrollWheel({0, -2});  // towards the user: further down the list
    Engine::Tick();
    EXPECT_FLOAT_EQ(Y(), 100);
    // Three notches back would be 150, which would end at -50.
    Input::ScrollWheel({0, 3});
    Engine::Tick();
    EXPECT_FLOAT_EQ(Y(), 0);  // clamped at the top
}

}  // namespace
