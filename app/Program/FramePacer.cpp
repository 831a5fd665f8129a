/*
 * Sleeps until an absolute due time, so a frame's own work counts towards its interval.
 */
#include "Program/FramePacer.h"

#include <algorithm>
#include <thread>

namespace program {

void FramePacer::WaitForNextFrame(int refreshes) {
    // Zero or fewer refreshes count as one.
    due_ += kRefresh * std::max(1, refreshes);
    std::this_thread::sleep_until(due_);
    due_ = std::max(due_, Clock::now());
}

}  // namespace program
