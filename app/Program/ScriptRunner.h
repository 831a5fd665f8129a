// Carries a parsed script out against the live app, one frame at a time. It acts only as a user
// would: taps, drags and the wheel are the mouse's presses, moves, releases and notches fed to Input
// as the window feeds them, a pinch two fingers on the touch screen; text and keys go through Input too; the checks only read the app (the view stack, the stored records, the scene).
//
//   ScriptRunner runner(script.steps);
//   while (running) { Engine::Tick(); if (runner.Advance() != ScriptRunner::Progress::Running) break; }
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "Program/Script.h"
#include "Web/Helper/HTTPStatus.h"

namespace program {

class ScriptRunner {
public:
    enum class Progress { Running, Finished, Failed };

    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    // Called after each frame: goes on with the steps, feeding the input the next frame takes.
    Progress Advance();
    // The failed step: "line 3: tap /UICanvas/...: <what went wrong>; top view: HomeView".
    const std::string& Failure() const { return failure_; }

    // The type name of the view on top of the view stack; "none" when the stack is empty.
    static std::string TopView();

private:
    enum class StepState { Done, Pending, Failed };
    // One frame's share of the current step; frame_ counts the frames it has had before.
    StepState Run(const ScriptStep& step);
    StepState Tap(const std::string& path);
    // A drag with the mouse's left button, or a pinch of two fingers, from its start to its end over
    // the step's seconds, one move a frame.
    StepState Gesture(const ScriptStep& step);
    StepState Scroll(const ScriptStep& step);
    // Lets go in the frame after the pointer came to rest at its end (restedAt_), and ends
    // the step a frame later.
    StepState LetGo(ScriptVerb verb);
    StepState Type(const std::string& text);
    static std::optional<std::string> LastPrintedCode(const std::string& file);
    StepState OpenPlan(const std::string& name);
    StepState Fail(std::string reason);
    // Seconds of the app's scaled clock, the one its slides and fades run on, since the step began: a
    // stalled frame counts only as long as it does for them, so no wait ends before what it waits for.
    double SecondsInStep() const;

    // How long a tap waits for its element to be there, uncovered and still, in seconds of the app's clock.
    static constexpr double kTapPatienceSeconds = 10;
    // How far an element may shift between two frames and still count as holding still, in pixels.
    static constexpr float kStillPixels = 0.5f;

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    int frame_ = 0;
    int restedAt_ = -1;  // the step's frame in which the pointer pressed (a tap) or reached its end; -1 before
    // Where the tap's element was centred in the frame before; none while it cannot be reached.
    std::optional<engine::Vector2> lastCentre_;
    int64_t stepStartMicros_ = 0;
    // The answer to the plan-list fetch of an open-plan step; shared with the fetch's callback.
    std::shared_ptr<std::optional<HTTPStatus>> plansAnswer_;
    std::string reason_, failure_;
};

}  // namespace program
