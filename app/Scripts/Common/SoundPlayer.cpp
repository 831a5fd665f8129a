#include "Common/SoundPlayer.h"

#include <string>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Engine.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(SoundPlayer)

Ref<SoundPlayer> SoundPlayer::instance;

namespace {
[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { SoundPlayer::instance = nullptr; }), true);
}  // namespace

void SoundPlayer::Awake() {
    instance = this;
    source_ = Get<AudioSource>();
    if (!source_) source_ = GetSceneObject()->Add<AudioSource>();
    source_->volume = 0.5f;
}

void SoundPlayer::PlayOneShot(std::string_view name) {
    if (!instance || !instance->source_) return;
    if (auto clip = AudioClip::Load("UI/Sound/" + std::string(name))) instance->source_->PlayOneShot(clip);
}
