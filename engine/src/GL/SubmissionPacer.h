// Engine-internal: hands drawn work to the driver in batches and keeps only a few of them
// unfinished. A software rasteriser holds each batch it was given (about 35 bytes a triangle)
// until its threads have drawn it; on a loaded machine they fall behind and batches pile up. Waiting
// for the oldest beyond kBatchesInFlight bounds that memory; batches also start drawing sooner.
#pragma once

#include <array>

#include "GL.h"

namespace engine {

class SubmissionPacer {
public:
    static constexpr int kTrianglesPerBatch = 32768;
    static constexpr size_t kBatchesInFlight = 4;

    SubmissionPacer() = default;
    ~SubmissionPacer() { EndFrame(); }
    SubmissionPacer(const SubmissionPacer&) = delete;
    SubmissionPacer& operator=(const SubmissionPacer&) = delete;

    // After each draw call.
    void Drew(int triangles);
    // Forgets the batches of the frame (what comes after the frame waits for them anyway).
    void EndFrame();

private:
    int unsent_ = 0;
    std::array<GLsync, kBatchesInFlight> batches_{};  // fences after each batch, oldest at next_
    size_t next_ = 0;
};

}  // namespace engine
