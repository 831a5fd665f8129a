// Engine-internal: one video source decoded on a worker thread through FFmpeg. The worker opens the
// source, then decodes frames ahead into a short queue of RGBA pictures (rows from the bottom up, as
// Texture2D holds them); the main thread takes them by their presentation time. Audio is ignored.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Math.h"

namespace engine {

class VideoDecoder {
public:
    // A picture may differ in size from the ones before it: the stream changed its size.
    struct Frame {
        int width = 0, height = 0;
        double time = 0;  // seconds from the start of the video
        std::vector<Rgba8> pixels;
    };
    enum class State { Opening, Open, Failed };

    // Starts opening `address`: a file path, a "file://" address or an http(s) address.
    explicit VideoDecoder(std::string address);
    // Stops the worker, cutting short a read that waits on the network.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State GetState() const;
    // Once open: the length in seconds (0 when the source does not say).
    double Length() const { return length_; }
    // Why opening or decoding failed.
    std::string Error() const;

    // The latest decoded frame due at `time`, dropping the earlier ones; none when none is due yet.
    std::optional<Frame> TakeFrameDueAt(double time);
    // The next decoded frame whatever its time; none while none is decoded.
    std::optional<Frame> TakeNextFrame();
    // The source has no frames left and every decoded one was taken.
    bool Finished() const;

private:
    void Run();
    void Fail(std::string message);

    const std::string address_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Frame> queue_;
    State state_ = State::Opening;
    std::string error_;
    std::atomic<bool> stop_ = false;
    bool ended_ = false;
    double length_ = 0;
    std::thread worker_;
};

}  // namespace engine
