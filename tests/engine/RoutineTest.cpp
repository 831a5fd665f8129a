/*
 * Checks when coroutines run relative to frames: at the start, after a child, after timed and
 * predicate waits, and when their host goes away or they throw. The small coroutines at the top
 * report progress through the shared list of steps or through a reference to the frame they ended
 * in. The tests start them on a host made afresh in SetUp, then tick the engine and compare the
 * frames. Where time matters, a stepped or scripted clock goes in before the ticks that are
 * measured, so the results do not hang on the machine's speed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/WaitReady.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it is there to own coroutines.
class Host : public Behaviour {};

// One log for all the coroutines, so it shows how they interleave. It outlives each test and has
// to be cleared before the next one.
std::vector<std::string> steps;

// Takes the name by value, since the coroutine frame then keeps its own copy after the caller's
// temporary is gone. Steps("a", 2) logs a0 at the start, a1 in the first tick and a.end in the
// second.
Routine Steps(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        steps.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
    steps.push_back(name + ".end");
}

// Ends without ever suspending, so awaiting it costs no frame.
Routine Immediate(int& counter) {
    ++counter;
    co_return;
}

Routine ManyImmediateChildren(int& counter, int children) {
    for (int i = 0; i < children; ++i) co_await Immediate(counter);
    steps.push_back("parent.end");
}

Routine Parent() {
    steps.push_back("parent.begin");
    co_await Steps("child", 2);
    steps.push_back("parent.end");
}

// Writes through a reference, so the caller's variable has to live as long as the wait. It keeps
// its old value while the wait goes on, which the tests read as 0, still waiting.
Routine Wait(float seconds, bool realtime, int& frameDone) {
    if (realtime)
        co_await WaitRealSeconds{seconds};
    else
        co_await WaitSeconds{seconds};
    frameDone = Time::FrameCount();
}

Routine Until(const bool& flag, int& frameDone) {
    // The lambda holds the flag by reference, so each test of it sees what the caller has set
    // since.
    co_await WaitUntil{[&flag] { return flag; }};
    frameDone = Time::FrameCount();
}

// A stage of a load: waits for its input (ready or until), then works for that long and hands its output on.
Routine Stage(bool ready, const bool& input, bool& output, int& frameDone, std::chrono::milliseconds work) {
    if (ready)
        co_await WaitReady{[&input] { return input; }};
    else
        co_await WaitUntil{[&input] { return input; }};
    // Sleeps on the thread that runs the routines, so the time is taken from the current frame's
    // budget.
    std::this_thread::sleep_for(work);
    output = true;
    frameDone = Time::FrameCount();
}

Routine Throws() {
    // Waits one frame first, so that the exception comes up inside a tick and not inside
    // StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class RoutineTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        steps.clear();
        host = SceneObject::Create("host")->Add<Host>();
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndTheRestOncePerFrame) {
    RoutineHandle c = host->StartCoroutine(Steps("a", 2));
    EXPECT_EQ(steps, (std::vector<std::string>{"a0"}));
    EXPECT_TRUE(c.IsRunning());
    Engine::Tick();
    EXPECT_EQ(steps, (std::vector<std::string>{"a0", "a1"}));
    Engine::Tick();
    EXPECT_EQ(steps.back(), "a.end");
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, AwaitedChildRunsAtOnceAndResumesItsParent) {
    host->StartCoroutine(Parent());
    EXPECT_EQ(steps, (std::vector<std::string>{"parent.begin", "child0"}));
    // The first tick logs child1. In the second the child ends and the parent goes on at once,
    // without waiting a frame more.
    Engine::RunFrames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent.begin", "child0", "child1", "child.end", "parent.end"}));
}

TEST_F(RoutineTest, ChildrenEndingAtOnceDoNotGrowTheStack) {
    int counter = 0;
    // If each finished child resumed its parent by a nested call, 200000 of them would overflow
    // the stack. All of them run inside this one call.
    host->StartCoroutine(ManyImmediateChildren(counter, 200000));
    EXPECT_EQ(counter, 200000);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent.end"}));
}

TEST_F(RoutineTest, TimedWaitsUseTheSteppedClock) {
    // Frames advance by 25 ms; the first frame has no delta, so frame n is at (n - 1) × 25 ms.
    Time::SetClock(std::make_unique<SteppedClock>(0.025));
    int scaledDone = 0, realDone = 0;
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Wait(0.5f, false, scaledDone));
    host->StartCoroutine(Wait(0.5f, true, realDone));
    Engine::RunFrames(45);
    // Half a second is 20 steps of 25 ms, so the real wait ends in frame 21. At time scale 0.5 the
    // other needs 40 steps and ends in frame 41.
    EXPECT_EQ(realDone, 21);
    EXPECT_EQ(scaledDone, 41);
}

// Reads a list of times, one per frame.
class ScriptedClock final : public Clock {
public:
    explicit ScriptedClock(std::vector<int64_t> readings) : readings_(std::move(readings)) {}
    // Each call uses up one reading and there is no check for the end, so a script needs a reading
    // for every call made.
    int64_t NowMicros() override { return readings_[next_++]; }

private:
    std::vector<int64_t> readings_;
    size_t next_ = 0;
};

TEST_F(RoutineTest, StallsCountInFullInRealTimeAndAStepIsHonouredExactly) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Clock>()> clock;
        // With readings of 0, 20 ms and 2.02 s the third frame is 2 s long in real time but counts
        // as only 1/3 s scaled. The real wait is over, while the scaled one has about 0.35 of its
        // 1 s. With half-second steps, frames 2 and 3 add up to exactly 1 s, which has to be
        // enough for both.
        float deltaTime, unscaledDeltaTime;  // of the third frame
        int scaledDone, realDone;            // frames in which one-second waits end; 0: still waiting
    } cases[] = {
        {"a two-second stall",
         [] {
             return std::make_unique<ScriptedClock>(std::vector<int64_t>{0, 20'000, 2'020'000});
         },
         1.0f / 3, 2.0f, 0, 3},
        {"half-second steps", [] { return std::make_unique<SteppedClock>(0.5); }, 0.5f, 0.5f, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects frame numbers counted from zero, so it needs a restarted engine and a
        // new host.
        Restart();
        host = SceneObject::Create("host")->Add<Host>();
        Time::SetClock(c.clock());
        int scaledDone = 0, realDone = 0;
        // The first frame has no delta, so it is passed before the waits begin.
        Engine::Tick();
        host->StartCoroutine(Wait(1.0f, false, scaledDone));
        host->StartCoroutine(Wait(1.0f, true, realDone));
        Engine::RunFrames(2);
        EXPECT_NEAR(Time::DeltaTime(), c.deltaTime, 1e-6);
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.unscaledDeltaTime, 1e-6);
        EXPECT_EQ(scaledDone, c.scaledDone);
        EXPECT_EQ(realDone, c.realDone);
    }
}

TEST_F(RoutineTest, PredicateWaitsAreTestedFromTheNextFrame) {
    bool flag = true;
    int done = 0;
    host->StartCoroutine(Until(flag, done));
    // The flag is already true, yet starting the routine does not test it.
    EXPECT_EQ(done, 0);
    Engine::Tick();
    EXPECT_EQ(done, 1);
    flag = false;
    done = 0;
    host->StartCoroutine(Until(flag, done));
    Engine::RunFrames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    Engine::Tick();
    // One tick, then three with the flag down, then this one: frame 5.
    EXPECT_EQ(done, 5);
}

// Three stages, each waiting for the one before, started last first so that one pass over the routines
// meets each before its input is ready. Waits for ready inputs chain within a frame while the frame is
// young; until-waits take a frame a stage; work past the frame's budget leaves the rest to the next one.
TEST_F(RoutineTest, StagesWaitingForReadyInputsGoOnInTheFrameTheirInputsAreMade) {
    using std::chrono::milliseconds;
    const struct Case {
        const char* name;
        bool ready;
        milliseconds work;
        std::vector<int> framesDone;  // of the three stages, the first started by the frame's input
    } cases[] = {{"ready waits", true, milliseconds(0), {1, 1, 1}},
                 {"until waits", false, milliseconds(0), {1, 2, 3}},
                 {"ready waits past the budget", true, milliseconds(20), {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool start = false, first = false, second = false, third = false;
        std::vector<int> done(3, 0);
        host->StartCoroutine(Stage(c.ready, second, third, done[2], c.work));
        host->StartCoroutine(Stage(c.ready, first, second, done[1], c.work));
        host->StartCoroutine(Stage(c.ready, start, first, done[0], c.work));
        const int frame = Time::FrameCount();
        // Set only after all three have started, so none can have got past its wait before the
        // first tick.
        start = true;
        Engine::RunFrames(3);
        // Makes the numbers relative to the frame the stages were started in, so 1 means the first
        // tick.
        for (int& d : done) d -= frame;
        EXPECT_EQ(done, c.framesDone);
        EXPECT_TRUE(third);
        Restart();
        host = SceneObject::Create("host")->Add<Host>();
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    // Destroy takes effect at the end of the frame, so the routine runs once more in that frame.
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the host as
        // an argument.
        void (*end)(Host*);
        std::vector<std::string> steps;
    } cases[] = {
        {"destroyed", [](Host* h) { Object::Destroy(h->GetSceneObject()); }, {"parent.begin", "child0", "child1"}},
        {"deactivated", [](Host* h) { h->GetSceneObject()->SetActive(false); }, {"parent.begin", "child0"}},
        {"stopped", [](Host* h) { h->StopAllCoroutines(); }, {"parent.begin", "child0"}},
    };
    for (const Case& c : cases) {
        steps.clear();
        Host* h = SceneObject::Create(c.name)->Add<Host>();
        RoutineHandle routine = h->StartCoroutine(Parent());
        c.end(h);
        Engine::RunFrames(3);
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_FALSE(routine.IsRunning()) << c.name;
    }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    RoutineHandle failing = host->StartCoroutine(Throws());
    RoutineHandle other = host->StartCoroutine(Steps("b", 3));
    // Throws fails in the first tick. Steps("b", 3) needs three ticks to log b.end, so it has to
    // survive the failure to get there.
    Engine::RunFrames(4);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(steps.back(), "b.end");
}

}  // namespace
