/*
 * Turns a clip's float samples into bytes and back, and wraps the 16-bit form in a WAV file. The
 * writers append numbers through PutLE, so the byte order does not depend on the host. SetData
 * reassembles the floats that GetData wrote, while EncodeToWAV builds on GetData16.
 */
#include "Utility/AudioClipExtension.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

#include "engine/Audio/AudioClip.h"

namespace {
template <class T>
void PutLE(std::vector<uint8_t>& out, T value) {
    // The unsigned form keeps the bit pattern of a negative value: -2 as int16_t becomes 0xFFFE
    // and goes out as FE FF.
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }
}  // namespace

std::vector<uint8_t> AudioClipExtension::GetData(const engine::AudioClip& clip) {
    std::vector<uint8_t> out;
    out.reserve(clip.GetData().size() * 4);
    for (float sample : clip.GetData()) PutLE(out, std::bit_cast<uint32_t>(sample));
    return out;
}

void AudioClipExtension::SetData(engine::AudioClip& clip, std::span<const uint8_t> bytes) {
    std::vector<float> samples(bytes.size() / 4);
    for (size_t i = 0; i < samples.size(); ++i) {
        uint32_t bits = 0;
        // Byte b supplies bits 8b to 8b + 7, so 00 00 80 3F becomes 0x3F800000, which is 1.0.
        for (size_t b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(bytes[i * 4 + b]) << (8 * b);
        samples[i] = std::bit_cast<float>(bits);
    }
    clip.SetData(samples, 0);
}

std::vector<uint8_t> AudioClipExtension::GetData16(const engine::AudioClip& clip) {
    std::vector<uint8_t> out;
    out.reserve(clip.GetData().size() * 2);
    for (float sample : clip.GetData()) {
        if (std::isnan(sample)) sample = 0;  // converting NaN to an integer is undefined
        // The clamp must come before the cast, since converting an out-of-range float is
        // undefined. 0.5 gives 16383 and -1 gives -32767.
        PutLE(out, static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

std::vector<uint8_t> AudioClipExtension::EncodeToWAV(const engine::AudioClip& clip) {
    const std::vector<uint8_t> data = GetData16(clip);
    const auto channels = static_cast<uint16_t>(clip.Channels());
    const auto frequency = static_cast<uint32_t>(clip.Frequency());
    std::vector<uint8_t> out;
    out.reserve(44 + data.size());
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and itself, hence 36 of the 44 header bytes.
    PutLE<uint32_t>(out, static_cast<uint32_t>(36 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE<uint32_t>(out, 16);
    PutLE<uint16_t>(out, 1);
    PutLE<uint16_t>(out, channels);
    PutLE<uint32_t>(out, frequency);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutLE<uint32_t>(out, frequency * channels * 2);
    PutLE<uint16_t>(out, static_cast<uint16_t>(channels * 2));
    PutLE<uint16_t>(out, 16);
    PutTag(out, "data");
    // Samples() is taken as a count per channel; the product has to equal data.size(), which the
    // RIFF size uses.
    PutLE<uint32_t>(out, static_cast<uint32_t>(clip.Samples()) * channels * 2);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}
