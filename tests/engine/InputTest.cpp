/*
 * Feeds touch, pointer and wheel events to Input and checks what a frame sees of them. The state
 * is static, so the fixture resets the engine on both sides of a test. Events handed over between
 * ticks become readable state when Engine::Tick runs, which fixes the order of the steps: feed,
 * tick, then read. The last test builds a small canvas scene and follows a wheel turn to the
 * handler that records it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"

namespace {

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // The touches of the frame as "finger:phase@x,y+dx,dy".
    static std::vector<std::string> Touches() {
        // Indexed by the integer value of the touch phase, so the order must match the
        // enumerators.
        static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        std::vector<std::string> out;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            // Casts cut the coordinates to whole numbers. The "+" is a plain separator, so a delta
            // of -10 reads "+-10,0".
            out.push_back(std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" +
                          std::to_string(static_cast<int>(t.position.x)) + "," +
                          std::to_string(static_cast<int>(t.position.y)) + "+" +
                          std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                          std::to_string(static_cast<int>(t.deltaPosition.y)));
        }
        return out;
    }
};

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    struct Frame {
        std::function<void()> feed;
        std::vector<std::string> touches;
    };
    // One entry per tick, run in order on the same state: an entry's expected touches depend on
    // the entries before it.
    const Frame frames[] = {
        {[] {}, {}},
        {[] {
             Input::TouchDown(7, {10, 20});
         },
         {"7:Began@10,20+0,0"}},
        {[] {}, {"7:Stationary@10,20+0,0"}},
        {[] {
             // Two moves in one frame merge into one touch. Its delta runs from last frame's
             // position to the newest one: 18-10, 24-20 gives 8,4.
             Input::TouchMove(7, {15, 20});
             Input::TouchMove(7, {18, 24});
             Input::TouchDown(8, {100, 100});
         },
         {"7:Moved@18,24+8,4", "8:Began@100,100+0,0"}},
        {[] { Input::TouchUp(7); }, {"7:Ended@18,24+0,0", "8:Stationary@100,100+0,0"}},
        // The lifted finger is gone: the one that stays is the first touch now.
        {[] {
             Input::TouchMove(8, {90, 100});
         },
         {"8:Moved@90,100+-10,0"}},
        {[] { Input::TouchCancel(8); }, {"8:Canceled@90,100+0,0"}},
        {[] {}, {}},
        // Landing and lifting between two frames: the landing is seen first, the lift a frame later.
        {[] {
             // The move is folded into the landing, so the touch begins at 6,5 with no delta. The
             // lift is held back and shows on the next tick, which feeds nothing.
             Input::TouchDown(9, {5, 5});
             Input::TouchMove(9, {6, 5});
             Input::TouchUp(9);
         },
         {"9:Began@6,5+0,0"}},
        {[] {}, {"9:Ended@6,5+0,0"}},
        {[] {}, {}},
    };
    int frame = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        f.feed();
        Engine::Tick();
        EXPECT_EQ(Touches(), f.touches);
    }
}

TEST_F(InputTest, TheWheelCountsForOneFrame) {
    // Turns within a frame add up, 1 + 2 = 3, and a tick without a turn brings the delta back to
    // zero.
    Input::ScrollWheel({0, 1});
    Input::ScrollWheel({0, 2});
    Engine::Tick();
    EXPECT_EQ(Input::ScrollDelta(), Vector2(0, 3));
    Engine::Tick();
    EXPECT_EQ(Input::ScrollDelta(), Vector2::Zero());
}

// Logs the wheel movements it is told about.
class WheelProbe : public Behaviour, public IScrollHandler {
public:
    std::vector<Vector2> scrolls;
    void OnScroll(PointerEvent& e) override { scrolls.push_back(e.scrollDelta); }
};

TEST_F(InputTest, TheWheelGoesToTheScrollHandlerUnderThePointer) {
    DeviceProfile device;
    device.width = 800;
    device.height = 600;
    device.safeArea = {0, 0, 800, 600};
    Screen::SetDevice(device);
    SceneObject::Create("EventSystem")->Add<EventSystem>();
    SceneObject* canvas = SceneObject::Create("Canvas", nullptr, true);
    canvas->Add<Canvas>();
    SceneObject* list = SceneObject::Create("List", canvas->GetTransform(), true);
    // The probe sits on the parent while the Image is on the item, so the event has to climb from
    // the object hit to its handler.
    auto* probe = list->Add<WheelProbe>();
    auto* item = static_cast<RectTransform*>(SceneObject::Create("Item", list->GetTransform(), true)->GetTransform());
    item->SetAnchoredPosition({0, 0});
    item->SetSizeDelta({200, 200});
    item->GetSceneObject()->Add<Image>();

    Input::MovePointer({400, 300});  // over the item, whose parent takes the wheel
    Input::ScrollWheel({0, -1});
    Engine::Tick();
    // A second tick without a new turn must not call the handler again.
    Engine::Tick();
    Input::MovePointer({10, 10});  // over nothing
    Input::ScrollWheel({0, 1});
    Engine::Tick();

    EXPECT_EQ(probe->scrolls, std::vector<Vector2>{Vector2(0, -1)});
}

}  // namespace
