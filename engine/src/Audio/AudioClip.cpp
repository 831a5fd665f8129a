/*
 * Turns WAV and Ogg Vorbis bytes into clips of interleaved float samples. Load looks a name up in
 * the cache, otherwise reads the resource and hands its bytes to Decode, which picks the decoder
 * by the first four bytes and not by the file extension. Both decoders end in MakeClip, which
 * sizes the clip and copies the samples in. Only decoded clips are cached, so a missing or
 * unreadable sound is tried again at the next Load.
 */
#include "engine/Audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "engine/Resources.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

#include <vorbis/vorbisfile.h>

namespace engine {

namespace {
// The transparent comparator lets Load search with a string_view without building a string. Clips
// still held elsewhere outlive the clearing done by the reset hook.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}
[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { Cache().clear(); }), true);

// Here samples counts per channel, so data is expected to hold samples * channels floats.
std::shared_ptr<AudioClip> MakeClip(std::string name, int samples, int channels, int frequency,
                                    std::span<const float> data) {
    auto clip = std::make_shared<AudioClip>(std::move(name), samples, channels, frequency);
    clip->SetData(data, 0);
    return clip;
}

// A copy of a WAV file whose chunks all lie within it: SDL allocates what a chunk claims before
// reading it, so a chunk claiming more than the file holds is cut to what it holds, as if the file
// had been truncated there.
std::vector<uint8_t> WithChunksCut(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    // Chunks start after the 12 bytes of RIFF tag, size and WAVE tag. Each has an 8-byte header,
    // so the walk ends when fewer than 8 bytes remain.
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t length = 0;
        // The length is little-endian, read from its top byte down: 10 02 00 00 in hex gives
        // 0x210, or 528.
        for (int i = 3; i >= 0; --i) length = length << 8 | file[at + 4 + i];
        at += 8;
        // A chunk claiming 1000 bytes with 300 left is rewritten to say 300. The position is
        // already past the header, so the length field lies in the 4 bytes before it.
        if (length > file.size() - at) {
            length = static_cast<uint32_t>(file.size() - at);
            for (int i = 0; i < 4; ++i) file[at - 4 + i] = static_cast<uint8_t>(length >> (8 * i));
        }
        // Chunk bodies are padded to even length: a 5-byte body moves on by 6. The cap covers a
        // last chunk without its pad byte and keeps the position within the file, so the
        // subtractions above cannot wrap.
        at += std::min<size_t>(length + (length & 1), file.size() - at);
    }
    return file;
}

// SDL reads the WAV and converts its samples to floats at the file's own rate and channel count.
std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> original, std::string name) {
    // SDL reads straight from this copy without taking its own, so it has to live until loading is
    // done.
    const std::vector<uint8_t> bytes = WithChunksCut(original);
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!in || !SDL_LoadWAV_RW(in, 1, &wav, &buffer, &length)) return nullptr;
    SDL_AudioCVT cvt;
    std::shared_ptr<AudioClip> clip;
    if (wav.channels > 0 &&
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) >= 0) {
        // SDL converts in place, so the buffer needs room for the largest stage, not just the
        // input. For example, 1000 bytes of 16-bit stereo become 2000 bytes: 500 floats, or 250
        // samples per channel.
        std::vector<Uint8> converted(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::copy_n(buffer, length, converted.begin());
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            std::span<const float> samples(reinterpret_cast<const float*>(converted.data()),
                                           static_cast<size_t>(cvt.len_cvt) / sizeof(float));
            clip = MakeClip(std::move(name), static_cast<int>(samples.size() / wav.channels), wav.channels, wav.freq,
                            samples);
        }
    }
    // Also reached when the conversion failed; the clip is then still null.
    SDL_FreeWAV(buffer);
    return clip;
}

// libvorbisfile reads the stream from memory through these.
struct VorbisSource {
    std::span<const uint8_t> bytes;
    size_t at = 0;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto& source = *static_cast<VorbisSource*>(self);
        // Like fread, hands over whole items only: with 10 bytes left and items of 4, two are
        // copied and 2 bytes stay unread. A zero size is caught before the division.
        const size_t n = size == 0 ? 0 : std::min(count, (source.bytes.size() - source.at) / size);
        std::memcpy(out, source.bytes.data() + source.at, n * size);
        source.at += n * size;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& source = *static_cast<VorbisSource*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(source.at)
                                                      : static_cast<ogg_int64_t>(source.bytes.size());
        // Tested before adding, so the sum always lands in 0..size. At position 40 of 100,
        // relative offsets from -40 to 60 pass; the end itself is a valid target, which
        // libvorbisfile uses to find the stream's length.
        if (offset < -base || offset > static_cast<ogg_int64_t>(source.bytes.size()) - base) return -1;
        source.at = static_cast<size_t>(base + offset);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<VorbisSource*>(self)->at); }
};

// The first logical stream's samples; decoding ends at a stream of another channel count or a
// corrupt packet, keeping what came before.
std::shared_ptr<AudioClip> DecodeVorbis(std::span<const uint8_t> bytes, std::string name) {
    // The open file keeps a pointer to this source, so it must stay in place until ov_clear. No
    // close callback is given because the bytes belong to the caller.
    VorbisSource source{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0,
                          {VorbisSource::Read, VorbisSource::Seek, nullptr, VorbisSource::Tell}) != 0)
        return nullptr;
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    const int frequency = info ? static_cast<int>(info->rate) : 0;
    std::vector<float> samples;
    int section = 0;
    float** pcm = nullptr;
    while (channels > 0 && frequency > 0) {
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        // OV_HOLE reports a gap in the data, after which reading can go on.
        if (frames == OV_HOLE) continue;
        // The channel count is checked before the samples are touched, because pcm holds one array
        // per channel of the current stream.
        if (frames <= 0 || ov_info(&file, section)->channels != channels) break;
        // Decoded channels come as separate arrays and are stored interleaved: left 0, right 0,
        // left 1, right 1.
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    if (channels <= 0 || frequency <= 0) return nullptr;
    return MakeClip(std::move(name), static_cast<int>(samples.size() / static_cast<size_t>(channels)), channels,
                    frequency, samples);
}

bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(),
                                                      [](char m, uint8_t b) { return static_cast<uint8_t>(m) == b; });
}

}  // namespace

// Negative sizes become 0, and channels and frequency are at least 1, so dividing by them is
// defined. The samples start as zeros, which is silence. The size of data_ is computed from
// samples_ and channels_, so the class must declare those two first.
AudioClip::AudioClip(std::string name_, int samples, int channels, int frequency)
    : name(std::move(name_)),
      samples_(std::max(samples, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      data_(static_cast<size_t>(samples_) * static_cast<size_t>(channels_)) {}

// The offset counts samples per channel, and data that does not fit is dropped. In a stereo clip
// of 100 samples, offset 90 starts at float 180, so only 20 of 40 given floats are written.
void AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    size_t start = static_cast<size_t>(std::clamp(offsetSamples, 0, samples_)) * static_cast<size_t>(channels_);
    size_t count = std::min(data.size(), data_.size() - start);
    std::copy_n(data.begin(), count, data_.begin() + static_cast<ptrdiff_t>(start));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string name) {
    if (StartsWith(bytes, "RIFF")) return DecodeWav(bytes, std::move(name));
    if (StartsWith(bytes, "OggS")) return DecodeVorbis(bytes, std::move(name));
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    auto slash = name.rfind('/');
    // The cache key is the whole name, but the clip is named by its last segment: "sfx/hit" gives
    // "hit".
    std::string clipName(slash == std::string_view::npos ? name : name.substr(slash + 1));
    if (auto bytes = Resources::LoadBytes(name, {".wav", ".ogg"})) {
        auto clip = Decode(*bytes, clipName);
        if (!clip) {
            Debug::LogError("Unreadable sound resource " + std::string(name));
            return nullptr;
        }
        Cache().emplace(std::string(name), clip);
        return clip;
    }
    Debug::LogWarning("Missing sound resource " + std::string(name));
    return nullptr;
}

}  // namespace engine
