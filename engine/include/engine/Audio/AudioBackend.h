// Where sounds go. The installed back end plays every source's sounds; until one is installed (and
// after Engine::Reset) it is a shared SdlAudioBackend.
#pragma once

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip at the volume (0..1) on a voice of its own, mixed with what already sounds.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    // Starts the clip like PlayOneShot and names its voice for StopVoice; 0 when it does not sound.
    virtual int PlayVoice(std::shared_ptr<const AudioClip> clip, float volume) = 0;
    // Silences the voice; nothing for a voice that has ended or was never started.
    virtual void StopVoice(int voice) = 0;

    // The caller keeps the back end alive while installed; null restores the default.
    static void Install(AudioBackend* backend);
    static AudioBackend& Installed();
};

// Plays nothing and keeps what it was asked to play, for tests and machines without sound.
class SilentAudioBackend final : public AudioBackend {
public:
    struct Played {
        std::shared_ptr<const AudioClip> clip;
        float volume;
    };
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
    // Voices are numbered from 1 by their place in GetPlayed.
    int PlayVoice(std::shared_ptr<const AudioClip> clip, float volume) override;
    void StopVoice(int voice) override;
    const std::vector<Played>& GetPlayed() const { return played_; }
    // The voices stopped, in order.
    const std::vector<int>& GetStopped() const { return stopped_; }

private:
    std::vector<Played> played_;
    std::vector<int> stopped_;
};

enum class AudioDeviceState { Closed, Open, Unavailable };

// The sound device through SDL2 (SDL2_mixer mixes). The device opens at the first sound; when it
// cannot open, the back end stays silent for the rest of its life (logged once).
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;
    int PlayVoice(std::shared_ptr<const AudioClip> clip, float volume) override;
    void StopVoice(int voice) override;

    AudioDeviceState GetState() const;
    // Voices sounding now.
    int Playing() const;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace engine
