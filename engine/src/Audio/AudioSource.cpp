#include "engine/Audio/AudioSource.h"

#include <algorithm>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"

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

}  // namespace engine
