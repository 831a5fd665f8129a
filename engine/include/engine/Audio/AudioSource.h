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
};

}  // namespace engine
