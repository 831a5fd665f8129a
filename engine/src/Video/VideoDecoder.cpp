/*
 * Decodes one video source on a worker thread and hands finished pictures to the caller through a
 * short queue. Run opens the source, publishes length and state, then loops: receive a picture,
 * feed a packet when the codec asks for one, convert to RGBA, wait for room and enqueue. The Take
 * methods remove pictures and wake the worker. The queue, state, error and end flag are guarded by
 * one mutex; the stop flag is atomic because FFmpeg polls it without the lock.
 */
#include "Video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace engine {

namespace {
// The worker sleeps once this many pictures wait, which bounds memory: at 1920x1080 and 4 bytes a
// pixel, three take about 25 MB.
constexpr size_t kFramesAhead = 3;
// Sources may only be local files or web addresses: no device, pipe or concatenation protocols.
constexpr const char* kProtocols = "file,http,https,tcp,tls,crypto";

struct FormatClose {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg polls this during blocking input; a nonzero result aborts the call.
int Interrupted(void* stop) { return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0; }

// Addresses in messages end before their query, which may carry an access token.
std::string Shown(const std::string& address) { return address.substr(0, address.find('?')); }
}  // namespace

VideoDecoder::VideoDecoder(std::string address) : address_(std::move(address)) {
    // The player reports failures itself.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    // Started in the body, once every member that Run uses has been initialised.
    worker_ = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        // Set under the mutex so the worker cannot miss the wake-up between testing its wait
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

VideoDecoder::State VideoDecoder::GetState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string VideoDecoder::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::optional<VideoDecoder::Frame> VideoDecoder::TakeFrameDueAt(double time) {
    std::optional<Frame> due;
    {
        std::lock_guard lock(mutex_);
        // With pictures at 0.00, 0.04 and 0.08 and a time of 0.05, the first is dropped, the
        // second returned and the third kept.
        while (!queue_.empty() && queue_.front().time <= time) {
            due = std::move(queue_.front());
            queue_.pop_front();
        }
    }
    if (due) wake_.notify_all();
    return due;
}

std::optional<VideoDecoder::Frame> VideoDecoder::TakeNextFrame() {
    std::optional<Frame> next;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return next;
        next = std::move(queue_.front());
        queue_.pop_front();
    }
    wake_.notify_all();
    return next;
}

bool VideoDecoder::Finished() const {
    std::lock_guard lock(mutex_);
    return (ended_ || state_ == State::Failed) && queue_.empty();
}

void VideoDecoder::Fail(std::string message) {
    std::lock_guard lock(mutex_);
    // A failure after opening leaves the state Open; pictures already queued can still be taken,
    // and Finished turns true once they are gone.
    if (state_ == State::Opening) state_ = State::Failed;
    ended_ = true;
    error_ = std::move(message);
}

void VideoDecoder::Run() {
    AVFormatContext* opening = avformat_alloc_context();
    opening->interrupt_callback = {Interrupted, &stop_};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
    const std::string path = address_.starts_with("file://") ? address_.substr(7) : address_;
    int status = avformat_open_input(&opening, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (status < 0) return Fail("cannot open " + Shown(address_) + ": " + ErrorText(status));
    // Owned only from here, as avformat_open_input frees the context itself when it fails.
    std::unique_ptr<AVFormatContext, FormatClose> format(opening);
    if ((status = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return Fail("cannot read " + Shown(address_) + ": " + ErrorText(status));
    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0) return Fail(Shown(address_) + " has no video");
    const AVStream* stream = format->streams[streamIndex];
    std::unique_ptr<AVCodecContext, CodecFree> decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    if ((status = avcodec_open2(decoder.get(), codec, nullptr)) < 0)
        return Fail("cannot decode " + Shown(address_) + ": " + ErrorText(status));
    if (decoder->width <= 0 || decoder->height <= 0) return Fail(Shown(address_) + " has no picture size");

    const double timeBase = av_q2d(stream->time_base);
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    {
        // Length and state change under one lock, so once GetState has returned Open, Length can
        // read its value without locking.
        std::lock_guard lock(mutex_);
        // The stream's own duration is in its time base, the container's in AV_TIME_BASE units;
        // the first known one wins.
        length_ = stream->duration != AV_NOPTS_VALUE ? static_cast<double>(stream->duration) * timeBase
                  : format->duration > 0             ? static_cast<double>(format->duration) / AV_TIME_BASE
                                                     : 0;
        state_ = State::Open;
    }

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> picture(av_frame_alloc());
    std::unique_ptr<SwsContext, ScaleFree> scale;
    bool draining = false;
    while (!stop_) {
        status = avcodec_receive_frame(decoder.get(), picture.get());
        if (status == AVERROR_EOF) break;
        // The codec needs more input. A read may return another stream's packet, such as audio,
        // which is skipped.
        if (status == AVERROR(EAGAIN)) {
            if (draining) break;
            status = av_read_frame(format.get(), packet.get());
            if (status < 0) {
                // At the end of input or on a read error, the null packet makes the codec release
                // the pictures it still holds.
                draining = true;
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                if (packet->stream_index == streamIndex) avcodec_send_packet(decoder.get(), packet.get());
                av_packet_unref(packet.get());
            }
            continue;
        }
        if (status < 0) return Fail("cannot decode " + Shown(address_) + ": " + ErrorText(status));

        // A stream may change its picture size or format at any frame: the conversion follows it.
        Frame frame{.width = picture->width, .height = picture->height};
        // The call reuses the old context when nothing changed and frees it otherwise, so
        // ownership is released to it first.
        scale.reset(sws_getCachedContext(scale.release(), frame.width, frame.height,
                                         static_cast<AVPixelFormat>(picture->format), frame.width, frame.height,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scale) return Fail("cannot convert the pictures of " + Shown(address_));
        const int64_t pts = picture->best_effort_timestamp;
        // With a time base of 1/90000, a start of 9000 and a pts of 99000, the picture is due at 1
        // second.
        frame.time = pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts - start) * timeBase;
        const size_t rowPixels = static_cast<size_t>(frame.width);
        frame.pixels.resize(rowPixels * static_cast<size_t>(frame.height));
        // Written from the last row up, so that the first row is the bottom one.
        uint8_t* rows[1] = {
            reinterpret_cast<uint8_t*>(frame.pixels.data() + rowPixels * static_cast<size_t>(frame.height - 1))};
        // The negative stride steps back one row: for a 4x2 picture, output starts at pixel 4 and
        // moves -16 bytes to pixel 0.
        const int strides[1] = {-4 * frame.width};
        sws_scale(scale.get(), picture->data, picture->linesize, 0, frame.height, rows, strides);
        av_frame_unref(picture.get());

        std::unique_lock lock(mutex_);
        // stop_ ends the wait too; otherwise a full queue that nobody empties would block the
        // join.
        wake_.wait(lock, [this] { return stop_ || queue_.size() < kFramesAhead; });
        queue_.push_back(std::move(frame));
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
}

}  // namespace engine
