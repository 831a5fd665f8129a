// Frame time. Values change once per frame, at the start of Engine::Tick.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Source of real time. Tests use a stepped clock so that every frame advances by the same amount.
class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since the clock was made; called once per frame.
    virtual int64_t NowMicros() = 0;
    // A longer frame is a stall: scaled time counts only this much of it. Real time counts it all.
    virtual int64_t StallMicros() const { return 333'333; }
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    int64_t NowMicros() override;

private:
    int64_t origin_;
};

// Advances by a fixed step at each reading; every step counts in full, however long.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(double stepSeconds) : stepMicros_(static_cast<int64_t>(stepSeconds * 1e6)) {}
    int64_t NowMicros() override { return now_ += stepMicros_; }
    int64_t StallMicros() const override { return stepMicros_; }

private:
    int64_t stepMicros_;
    int64_t now_ = 0;
};

class Time {
public:
    // Seconds of scaled time since start-up, and of the last frame.
    static float GetTime();
    static float DeltaTime();
    // Seconds of real time, independent of the time scale.
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    static float RealTime() { return UnscaledTime(); }
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);

    static int64_t TimeMicros();
    static int64_t UnscaledMicros();

    // The engine's frame clock; the default is a SteadyClock.
    static void SetClock(std::unique_ptr<Clock> clock);

private:
    friend class Engine;
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
