/*
 * Cuts a frame's draws into fenced batches, waiting on the oldest fence once the ring is full.
 */
#include "SubmissionPacer.h"

namespace engine {

void SubmissionPacer::Drew(int triangles) {
    unsent_ += triangles;
    if (unsent_ < kTrianglesPerBatch) return;
    unsent_ = 0;
    // With four slots, the fifth batch is the first to find a fence here and wait, a second at
    // most.
    GLsync& oldest = batches_[next_];
    next_ = (next_ + 1) % kBatchesInFlight;
    if (oldest) {
        constexpr GLuint64 kSecond = 1'000'000'000;
        glClientWaitSync(oldest, 0, kSecond);
        glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

void SubmissionPacer::EndFrame() {
    for (GLsync& batch : batches_) {
        if (batch) glDeleteSync(batch);
        batch = nullptr;
    }
    unsent_ = 0;
    next_ = 0;
}

}  // namespace engine
