// Plays a video, silently, into a texture of its own that a raw image can show. The source is an
// address (a file path, "file://" + path, or an http(s) address) or a video resource of the build
// (NAME.mp4 in the resources folders). Preparing opens the source on a worker thread, which decodes
// ahead; each frame the player advances its clock by the frame time × playbackSpeed and shows the
// latest frame due. It plays the video through once.
#pragma once

#include <memory>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Render/Texture.h"

namespace engine {

class VideoDecoder;

class VideoPlayer final : public Behaviour {
public:
    ENGINE_COMPONENT(VideoPlayer)
    VideoPlayer();
    ~VideoPlayer() override;
    void SerializeFields(FieldVisitor& v) override;

    float playbackSpeed = 1;

    // A new source drops the prepared one; an empty one leaves the player without a source.
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url);
    const std::string& Clip() const { return clip_; }
    void SetClip(std::string resourceName);

    // Opens the source unless it is open or opening; prepareCompleted follows once the first frame
    // is in the texture, errorReceived when the source cannot be played.
    void Prepare();
    // Plays from where it stands, preparing first when needed.
    void Play();
    void Pause();

    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    // Seconds into the video, and its length (0 until prepared or when the source does not say).
    double GetTime() const { return time_; }
    double Length() const;
    // The frames; null until prepared.
    const std::shared_ptr<Texture2D>& GetTexture() const { return texture_; }

    Event<> prepareCompleted;
    Event<> finished;  // the last frame was shown
    Event<std::string> errorReceived;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    void ShowDueFrame();

    std::string url_, clip_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture2D> texture_;
    bool prepared_ = false;
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
