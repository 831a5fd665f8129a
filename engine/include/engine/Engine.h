// The frame loop. One main thread; Tick() runs one frame:
//   time and input advance, behaviours start and update, routines resume, late updates run,
//   the renderer draws, end-of-frame routines resume, and pending destructions take effect.
#pragma once

#include <functional>

namespace engine {

class RenderBackend;

class Engine {
public:
    static void Tick();
    static int FrameCount();

    // Ticks until the predicate holds (checked before each frame) or maxFrames frames ran;
    // true when the predicate held.
    static bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    static void RunFrames(int frames);

    // Tells every behaviour that the app quits (OnApplicationQuit).
    static void NotifyQuit();

    // Destroys every object and clears engine state; tests call it between cases.
    static void Reset();

    // Functions that Reset runs, for layers above the engine to clear their static state.
    static void AddResetHook(std::function<void()> hook);

    static void SetRenderBackend(RenderBackend* backend);
    static RenderBackend* GetRenderBackend();
};

}  // namespace engine
