/*
 * Sends engine sounds to a replaceable backend: the one set through Install, or an SDL one built
 * on first use. The SDL backend opens the device at the first play, wraps each clip as a WAV in
 * memory, lets SDL_mixer turn that into a chunk and plays it on a free channel. Each chunk is kept
 * with its channel number, because channels are reused and the pair shows whether that chunk is
 * still the one playing. The silent backend records what it was told to play and stop and makes no
 * sound.
 */
#include "engine/Audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/Audio/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {
// Borrowed, not owned: an installed backend has to stay alive until another is installed or the
// reset hook clears this. Null selects the SDL default.
AudioBackend* installed = nullptr;
[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { installed = nullptr; }), true);

AudioBackend& DefaultBackend() {
    static SdlAudioBackend backend;
    return backend;
}

// A sound started while all sixteen channels are playing is dropped, not queued.
constexpr int kVoices = 16;

template <class T>
void Append(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// The clip as a 32-bit float WAV in memory, which SDL2_mixer converts to the device's format.
std::vector<uint8_t> FloatWav(const AudioClip& clip) {
    const auto& data = clip.GetData();
    auto dataBytes = static_cast<uint32_t>(data.size() * sizeof(float));
    auto channels = static_cast<uint16_t>(clip.Channels());
    auto rate = static_cast<uint32_t>(clip.Frequency());
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and length field: 44 header bytes less 8, plus the
    // data. Two stereo frames are 16 data bytes, so 52 is written.
    Append<uint32_t>(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Append<uint32_t>(out, 16);
    Append<uint16_t>(out, 3);  // IEEE float
    Append<uint16_t>(out, channels);
    Append<uint32_t>(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 44100 * 2 * 4 = 352800, and 8.
    Append<uint32_t>(out, rate * channels * 4);
    Append<uint16_t>(out, static_cast<uint16_t>(channels * 4));
    Append<uint16_t>(out, 32);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Append<uint32_t>(out, dataBytes);
    for (float sample : data) Append<float>(out, sample);
    return out;
}
}  // namespace

void AudioBackend::Install(AudioBackend* backend) { installed = backend; }
AudioBackend& AudioBackend::Installed() { return installed ? *installed : DefaultBackend(); }

void SilentAudioBackend::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    played_.push_back({std::move(clip), volume});
}

int SilentAudioBackend::PlayVoice(std::shared_ptr<const AudioClip> clip, float volume) {
    PlayOneShot(std::move(clip), volume);
    // The count after the append, so the first sound is voice 1 and 0 stays free to mean "no
    // voice". One-shots take numbers too, since both calls fill the same list.
    return static_cast<int>(played_.size());
}

void SilentAudioBackend::StopVoice(int voice) { stopped_.push_back(voice); }

struct SdlAudioBackend::Device {
    AudioDeviceState state = AudioDeviceState::Closed;
    // Chunks made for one-shots, freed once their voice has moved on.
    std::vector<std::pair<int, Mix_Chunk*>> voices;

    // The device is tried once. Success and failure both leave Closed, so after a failure later
    // calls return false at once without another attempt or warning.
    bool Open() {
        if (state == AudioDeviceState::Closed) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                Fail();
            } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                // Balances the SDL_InitSubSystem above; the destructor does nothing unless the
                // state is Open.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                Fail();
            } else {
                Mix_AllocateChannels(kVoices);
                state = AudioDeviceState::Open;
            }
        }
        return state == AudioDeviceState::Open;
    }
    void Fail() {
        Debug::LogWarning(std::string("No sound device, running silent: ") + SDL_GetError());
        state = AudioDeviceState::Unavailable;
    }
    void FreeFinished() {
        std::erase_if(voices, [](const std::pair<int, Mix_Chunk*>& voice) {
            // The chunk has to be compared as well, because a busy channel may by now be playing a
            // later sound.
            if (Mix_Playing(voice.first) && Mix_GetChunk(voice.first) == voice.second) return false;
            Mix_FreeChunk(voice.second);
            return true;
        });
    }
    ~Device() {
        if (state != AudioDeviceState::Open) return;
        // Playback stops before the chunks it reads from are freed, and the mixer closes before
        // the SDL audio beneath it.
        Mix_HaltChannel(-1);
        for (auto& voice : voices) Mix_FreeChunk(voice.second);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SdlAudioBackend::SdlAudioBackend() : device_(std::make_unique<Device>()) {}
SdlAudioBackend::~SdlAudioBackend() = default;

void SdlAudioBackend::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    PlayVoice(std::move(clip), volume);
}

// A voice is its channel + 1 while that channel still plays the chunk it was started with.
int SdlAudioBackend::PlayVoice(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip || !device_->Open()) return 0;
    // Finished chunks are collected here, at the next play, so the last ones stay in memory until
    // then or until shutdown.
    device_->FreeFinished();
    std::vector<uint8_t> wav = FloatWav(*clip);
    // The mixer makes its own converted copy of the samples, so the local WAV buffer may go when
    // this method returns. The final 1 makes it close the reader, on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Debug::LogWarning("Sound " + clip->name + " not played: " + Mix_GetError());
        return 0;
    }
    // Scales 0..1 to the mixer's range of 0..128: a volume of 0.5 becomes 64.
    Mix_VolumeChunk(chunk, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        Mix_FreeChunk(chunk);  // every voice busy: the sound is dropped
        return 0;
    }
    device_->voices.emplace_back(channel, chunk);
    return channel + 1;
}

// Voice 3 is channel 2. A halted chunk stays in the list and is freed at the next play.
void SdlAudioBackend::StopVoice(int voice) {
    if (device_->state != AudioDeviceState::Open) return;
    for (const auto& [channel, chunk] : device_->voices)
        if (channel == voice - 1 && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
}

AudioDeviceState SdlAudioBackend::GetState() const { return device_->state; }
int SdlAudioBackend::Playing() const { return device_->state == AudioDeviceState::Open ? Mix_Playing(-1) : 0; }

}  // namespace engine
