// Sample extraction and WAV encoding of a sound clip. Byte buffers are little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class AudioClip;
}

class AudioClipExtension {
public:
    AudioClipExtension() = delete;

    // Every sample of every channel as a 32-bit float.
    static std::vector<uint8_t> GetData(const engine::AudioClip& clip);
    // The reverse, from the first sample on; a trailing partial float is ignored.
    static void SetData(engine::AudioClip& clip, std::span<const uint8_t> bytes);
    // Every sample × 32767, truncated towards zero, as a signed 16-bit value; samples beyond -1..1
    // are clamped to it first and NaN is silence.
    static std::vector<uint8_t> GetData16(const engine::AudioClip& clip);
    // A 16-bit PCM RIFF/WAVE file: the canonical 44-byte header followed by GetData16.
    static std::vector<uint8_t> EncodeToWAV(const engine::AudioClip& clip);
};
