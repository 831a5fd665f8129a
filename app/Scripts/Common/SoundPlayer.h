// The scene's one UI sound player: plays the short sounds "UI/Sound/" + name through its sound
// source at volume 0.5.
#pragma once

#include <string_view>

#include "engine/ComponentRegistry.h"

namespace engine {
class AudioSource;
}

class SoundPlayer : public engine::Behaviour {
public:
    ENGINE_COMPONENT(SoundPlayer)

    // The latest created sound player; null once it is destroyed.
    static engine::Ref<SoundPlayer> instance;

    // Plays the sound resource "UI/Sound/" + name once on instance's source (sounds may overlap);
    // nothing without an instance or such a resource.
    static void PlayOneShot(std::string_view name);

protected:
    // Becomes instance; takes the object's sound source (adding one when there is none) at volume 0.5.
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> source_;
};
