/*
 * Drives the engine frame by frame: a Tick moves time and input on, runs the world's updates and
 * routines, draws, and flushes what was destroyed. The back-end pointer is never null, since a
 * null argument selects the built-in NullRenderBackend, so Tick draws without a check. Reset runs
 * the registered hooks before it clears the subsystems.
 */
#include "engine/Engine.h"

#include <chrono>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Paint/Paintable.h"
#include "engine/Resources.h"
#include "engine/RenderBackend.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WebRequest.h"
#include "World.h"

namespace engine {

namespace {
// How far into a frame routines whose ready inputs others produced in it still go on (WaitReady).
constexpr std::chrono::milliseconds kReadyStepsBudget{8};
NullRenderBackend nullBackend;
RenderBackend* backend = &nullBackend;
// A static inside a function is made on first use, so hooks can be added while other sources'
// globals are still being initialised.
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Engine::Tick() {
    const auto started = std::chrono::steady_clock::now();
    World& world = World::Get();
    Time::BeginFrame();
    Input::BeginFrame();
    world.RunStartsAndUpdates();
    WebRequest::Pump();
    world.RunRoutines(false);
    // The deadline counts from the start of the frame: if the steps above took 5 ms, 3 ms are
    // left.
    world.RunReadyRoutines(started + kReadyStepsBudget);
    Tweens::Step();
    world.RunLateUpdates();
    backend->RenderFrame();
    world.RunRoutines(true);
    world.FlushDestroyed();
}

int Engine::FrameCount() { return Time::FrameCount(); }

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Tick();
    }
    // Checked once more so that a condition met by the last frame counts; with maxFrames 0 this is
    // the only check.
    return predicate();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
}

void Engine::NotifyQuit() { World::Get().NotifyQuit(); }

void Engine::Reset() {
    for (auto& hook : ResetHooks()) hook();
    WebRequest::AbortAll();
    Tweens::Clear();
    World::Get().Clear();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    Debug::Reset();
    Resources::UnloadAll();
    Localization::Reset();
    PaintHistory::Reset();
}

void Engine::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void Engine::SetRenderBackend(RenderBackend* b) { backend = b ? b : &nullBackend; }
RenderBackend* Engine::GetRenderBackend() { return backend; }

}  // namespace engine
