// A sound: interleaved float samples (-1..1) of one or more channels at a sample rate.
// Sounds are shared assets: hold them by shared_ptr.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` silent samples per channel.
    AudioClip(std::string name, int samples, int channels, int frequency);

    // Decodes a WAV (PCM, float or ADPCM) or OGG Vorbis file; null when the bytes are neither.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string name);
    // The sound resource of that name ("UI/Sound/wheel" → UI/Sound/wheel.wav or .ogg in the build's
    // resources folder), decoded once and kept until Engine::Reset; null when there is none.
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    std::string name;

    int Samples() const { return samples_; }  // per channel
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    float Length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

    // Every sample of every channel, interleaved.
    const std::vector<float>& GetData() const { return data_; }
    // Overwrites interleaved samples from the sample frame `offsetSamples` on; what does not fit is dropped.
    void SetData(std::span<const float> data, int offsetSamples);

private:
    int samples_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace engine
