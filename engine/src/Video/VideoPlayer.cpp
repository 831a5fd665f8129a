/*
 * Plays a video url or clip into a texture. Prepare creates the decoder, Update polls it until the
 * first picture arrives and then raises prepareCompleted, and later updates advance the clock
 * while playing and show whichever picture is due. Close drops the decoder, texture and clock
 * together; texture_ and decoder_ both exist whenever prepared_ is true.
 */
#include "engine/Video/VideoPlayer.h"

#include "Video/VideoDecoder.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VideoPlayer)

namespace {
// The texture takes the frame's size when the stream changed it.
void Show(Texture2D& texture, VideoDecoder::Frame frame) {
    if (frame.width != texture.Width() || frame.height != texture.Height())
        texture.Reinitialize(frame.width, frame.height);
    texture.SetPixels32(std::move(frame.pixels));
    texture.Apply();
}
}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SerializeFields(FieldVisitor& v) {
    Behaviour::SerializeFields(v);
    v("playbackSpeed", playbackSpeed);
    v("url", url_);
    v("clip", clip_);
}

void VideoPlayer::SetUrl(std::string url) {
    // Setting a source stops playback and clears the other kind of source, so at most one is set
    // afterwards.
    Close();
    url_ = std::move(url);
    clip_.clear();
}

void VideoPlayer::SetClip(std::string resourceName) {
    Close();
    clip_ = std::move(resourceName);
    url_.clear();
}

void VideoPlayer::Close() {
    decoder_.reset();
    texture_.reset();
    prepared_ = playing_ = false;
    time_ = 0;
}

// Zero until the first picture has been shown, even if the decoder already knows the length.
double VideoPlayer::Length() const { return prepared_ ? decoder_->Length() : 0; }

void VideoPlayer::Prepare() {
    // Repeated calls, including Play on a prepared video, keep the current decoder.
    if (decoder_) return;
    std::string address = url_;
    // A clip takes precedence over a url when both were loaded from data.
    if (!clip_.empty()) {
        const auto file = Resources::FindFile(clip_, {".mp4"});
        if (!file) {
            Debug::LogWarning("Missing video resource " + clip_);
            errorReceived.Invoke("no video resource " + clip_);
            return;
        }
        address = file->string();
    }
    if (address.empty()) return;
    decoder_ = std::make_unique<VideoDecoder>(std::move(address));
}

void VideoPlayer::Play() {
    Prepare();
    if (decoder_) playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Update() {
    if (!decoder_) return;
    if (!prepared_) {
        const VideoDecoder::State state = decoder_->GetState();
        if (state == VideoDecoder::State::Failed) {
            const std::string error = decoder_->Error();
            Close();
            Debug::LogWarning("Video: " + error);
            errorReceived.Invoke(error);
            return;
        }
        if (state != VideoDecoder::State::Open) return;
        // The first picture is taken whatever its time, so a player that is not playing also has
        // something to show.
        auto first = decoder_->TakeNextFrame();
        if (!first) {
            if (decoder_->Finished()) {
                Close();
                errorReceived.Invoke("the video has no pictures");
            }
            return;
        }
        texture_ = std::make_shared<Texture2D>(first->width, first->height);
        texture_->wrapMode = TextureWrapMode::Clamp;
        Show(*texture_, std::move(*first));
        // Set before the event, so a handler can already read Length; the clock moves no earlier
        // than the next Update.
        prepared_ = true;
        prepareCompleted.Invoke();
        return;
    }
    if (!playing_) return;
    // At speed 2 a 0.02 s step moves the clock 0.04 s, and pictures passed over are dropped.
    time_ += static_cast<double>(Time::DeltaTime()) * playbackSpeed;
    ShowDueFrame();
}

void VideoPlayer::ShowDueFrame() {
    if (auto frame = decoder_->TakeFrameDueAt(time_)) {
        Show(*texture_, std::move(*frame));
        return;
    }
    if (decoder_->Finished()) {
        playing_ = false;
        finished.Invoke();
    }
}

void VideoPlayer::OnDestroy() { Close(); }

}  // namespace engine
