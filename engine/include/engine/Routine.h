// Resumable routines on C++20 coroutines.
//
//   engine::Routine Blink(Ref<Image> image) {
//       while (image) { image->SetEnabled(!image->Enabled()); co_await WaitSeconds(0.5f); }
//   }
//   behaviour->StartCoroutine(Blink(image));
//
// A routine runs its first step inside StartCoroutine, up to its first wait. Waits resume no earlier
// than the next frame (end-of-frame waits: later in the same frame). Awaiting another Routine runs it
// as a child at once; the parent goes on when the child ends. A routine stops when the behaviour it
// runs on is destroyed or its object leaves the active hierarchy, or through StopCoroutine.
// Lambdas with captures must not be routines (their captures dangle): pass values as parameters.
// g++ 12 destroys some temporaries of a co_await expression twice (a closure capturing a shared_ptr or
// a string by value, an object built inside the awaiter's initialiser). Inside co_await capture only
// by reference or `this`; otherwise build the awaiter in a named local first:
//   const WaitUntil ended{[request] { return request->IsDone(); }};
//   co_await ended;
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        promise_type() noexcept {}  // user-declared: keeps g++ 12 from aggregate-initialising from arguments
        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        detail::RoutineState* state = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{std::exchange(handle_, {})}; }

    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() noexcept { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) noexcept : handle_(handle) {}
    Handle handle_;
};

// A started routine; empty handles and finished routines report not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<detail::RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
enum class WaitKind { None, NextFrame, Until, EndOfFrame, Child };
// Records the wait of the routine that is suspending.
void Suspend(Routine::Handle routine, WaitKind kind, std::function<bool()> until = {});
int64_t ScaledMicros();
int64_t RealMicros();
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after late updates and rendering.
struct WaitFrameEnd {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate holds (tested once per frame from the next one).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(h, detail::WaitKind::Until, predicate); }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::Until, [p = predicate] { return !p(); });
    }
    void await_resume() const noexcept {}
};

// Resumes once the given scaled (game) time has passed.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        int64_t until = detail::ScaledMicros() + static_cast<int64_t>(seconds * 1e6);
        detail::Suspend(h, detail::WaitKind::Until, [until] { return detail::ScaledMicros() >= until; });
    }
    void await_resume() const noexcept {}
};

// Resumes once the given real time has passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        int64_t until = detail::RealMicros() + static_cast<int64_t>(seconds * 1e6);
        detail::Suspend(h, detail::WaitKind::Until, [until] { return detail::RealMicros() >= until; });
    }
    void await_resume() const noexcept {}
};

// Awaiting a started routine waits until it has finished or stopped.
struct RoutineHandleAwaiter {
    RoutineHandle coroutine;
    bool await_ready() const noexcept { return !coroutine.IsRunning(); }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(h, detail::WaitKind::Until, [c = coroutine] { return !c.IsRunning(); });
    }
    void await_resume() const noexcept {}
};
inline RoutineHandleAwaiter operator co_await(RoutineHandle coroutine) {
    return RoutineHandleAwaiter{std::move(coroutine)};
}

}  // namespace engine
