// Keeps real-clock frames from following each other faster than a 60 Hz display would show them:
// the window, the offscreen display and headless runs alike (the window does not wait for the
// display's refresh). Runs on a fixed step are not paced.
#pragma once

#include <chrono>

namespace program {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kRefresh{16'667};

    // Sleeps until the next frame is due: refreshes × kRefresh after the last one was due. A frame
    // that comes late starts the count afresh instead of being followed by a burst.
    void WaitForNextFrame(int refreshes);

private:
    Clock::time_point due_ = Clock::now();
};

}  // namespace program
