/*
 * Plays a clip with a position that survives pausing. Play starts a voice at time, Update moves
 * time on while there is a voice, Pause ends the voice but keeps time, and Stop rewinds as well. A
 * zero voice_ means nothing is playing.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::SerializeFields(FieldVisitor& v) {
    Behaviour::SerializeFields(v);
    v("volume", volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) const {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioBackend::Installed().PlayOneShot(clip, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // Ends a voice still running; otherwise its number would be overwritten below and it could no
    // longer be stopped.
    Pause();
    const int channels = clip->Channels();
    const int from = std::clamp(static_cast<int>(time * static_cast<float>(clip->Frequency())), 0, clip->Samples());
    if (from >= clip->Samples()) time = 0;
    const int start = from >= clip->Samples() ? 0 : from;
    // PlayVoice takes no start position, so resuming plays a copy of the remaining samples: 0.5 s
    // into a 44100 Hz clip, the copy starts at sample 22050.
    auto rest = std::make_shared<AudioClip>(clip->name, clip->Samples() - start, channels, clip->Frequency());
    rest->SetData(std::span<const float>(clip->GetData()).subspan(static_cast<size_t>(start) * channels), 0);
    voice_ = AudioBackend::Installed().PlayVoice(std::move(rest), std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::Pause() {
    if (voice_ != 0) AudioBackend::Installed().StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::Stop() {
    Pause();
    time = 0;
}

void AudioSource::Update() {
    if (voice_ == 0 || !clip) return;
    time += Time::DeltaTime();
    if (time >= clip->Length()) Stop();
}

void AudioSource::OnDisable() { Pause(); }

}  // namespace engine
