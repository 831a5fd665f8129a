// A wait for inputs that other routines produce, as the stages of a load do:
//
//   const engine::WaitReady opened{[&bundle] { return bundle->IsOpen(); }};
//   co_await opened;
//
// Goes on at once when the predicate holds already. Otherwise the frame loop tests it again after each
// pass over the routines that stepped any, while the frame is younger than Engine::Tick's budget for
// that (a few milliseconds), so that a chain of stages whose inputs are ready runs in one frame; from
// the next frame on it is tested once per frame, as WaitUntil is. A load that takes longer still lets
// every frame be drawn.
#pragma once

#include <functional>

#include "engine/Routine.h"

namespace engine {

namespace detail {
// Records the wait of the routine that is suspending: resumed in this frame too once ready holds.
void SuspendUntilReady(Routine::Handle routine, std::function<bool()> ready);
}  // namespace detail

struct WaitReady {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const { detail::SuspendUntilReady(h, predicate); }
    void await_resume() const noexcept {}
};

}  // namespace engine
