/*
 * Advances the engine's clocks: BeginFrame takes one reading per frame from the installed clock
 * and moves real and scaled time forward by it, and the getters return those values unchanged
 * until the next frame. Both totals share one static state and are kept in whole microseconds, so
 * converting to float seconds on reading adds no error to them.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
struct TimeState {
    std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>();
    int64_t lastReading = -1;
    int64_t scaledMicros = 0, unscaledMicros = 0;
    int64_t scaledDelta = 0, unscaledDelta = 0;
    int frameCount = 0;
    float timeScale = 1.0f;
};
TimeState& State() {
    static TimeState state;
    return state;
}
constexpr float ToSeconds(int64_t micros) { return static_cast<float>(static_cast<double>(micros) * 1e-6); }
}  // namespace

SteadyClock::SteadyClock()
    : origin_(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count()) {}

// Counted from the clock's construction, so readings are never negative and -1 stays free to mean
// "no reading yet".
int64_t SteadyClock::NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() -
           origin_;
}

float Time::GetTime() { return ToSeconds(State().scaledMicros); }
float Time::DeltaTime() { return ToSeconds(State().scaledDelta); }
float Time::UnscaledTime() { return ToSeconds(State().unscaledMicros); }
float Time::UnscaledDeltaTime() { return ToSeconds(State().unscaledDelta); }
int Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::TimeMicros() { return State().scaledMicros; }
int64_t Time::UnscaledMicros() { return State().unscaledMicros; }

// Two clocks' readings cannot be compared, so the next frame starts afresh with a delta of 0; the
// totals and frame count carry on.
void Time::SetClock(std::unique_ptr<Clock> clock) {
    State().clock = std::move(clock);
    State().lastReading = -1;
}

void Time::BeginFrame() {
    TimeState& s = State();
    int64_t now = s.clock->NowMicros();
    // The first frame has no delta; a stall counts in full in real time only.
    int64_t delta = s.lastReading < 0 ? 0 : now - s.lastReading;
    s.lastReading = now;
    s.unscaledDelta = delta;
    // With a stall limit of 100000, a delta of 500000 at time scale 0.5 adds 500000 to real time
    // but 50000 to scaled time.
    int64_t counted = std::min(delta, s.clock->StallMicros());
    s.scaledDelta = static_cast<int64_t>(static_cast<double>(counted) * s.timeScale);
    s.unscaledMicros += s.unscaledDelta;
    s.scaledMicros += s.scaledDelta;
    ++s.frameCount;
}

void Time::Reset() { State() = TimeState{}; }

namespace detail {
int64_t ScaledMicros() { return Time::TimeMicros(); }
int64_t RealMicros() { return Time::UnscaledMicros(); }
}  // namespace detail

}  // namespace engine
