// Plays sounds from a scene object through the installed audio back end.
#pragma once

#include <memory>

#include "engine/ComponentRegistry.h"

namespace engine {

class AudioClip;

class AudioSource final : public Behaviour {
public:
    ENGINE_COMPONENT(AudioSource)
    void SerializeFields(FieldVisitor& v) override;

    float volume = 1.0f;  // 0..1

    // Plays the clip once at volume × volumeScale; one-shots overlap each other. A null clip or an
    // inactive source plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f) const;

    // --- the source's own sound: one at a time, played from a position, paused and resumed
    std::shared_ptr<const AudioClip> clip;
    // Plays clip from time on (a paused sound goes on where it stopped); nothing without a clip or
    // while inactive.
    void Play();
    // Silences the sound and keeps time.
    void Pause();
    // Silences the sound and sets time back to 0.
    void Stop();
    // True from Play until Pause, Stop or the end of the clip (game time).
    bool IsPlaying() const { return voice_ != 0; }
    // Position in the clip, seconds; set it before Play to start elsewhere.
    float time = 0;

protected:
    void Update() override;
    void OnDisable() override;

private:
    int voice_ = 0;
};

}  // namespace engine
