/*
 * Checks how sound data is decoded, stored and played, from raw file bytes up to a source in a
 * scene. The decoding tests build small WAV files in memory or read stored samples, pass them to
 * AudioClip::Decode or Load, and compare the resulting floats, sizes and heap use. The source
 * tests install a silent back end that records what it was asked to play, so volume, start
 * position and stops can be read back without a device. The device tests run the SDL back end
 * itself, with the driver picked through an environment variable that must be set before the back
 * end opens its device.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

// Appends the value's bytes in the machine's own order, so the WAV fields come out little-endian,
// as the format wants, on a little-endian host. The template argument fixes the field's width,
// which is why Wav spells it out in each call.
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// A WAV file: format tag 1 (PCM) or 3 (float), interleaved sample bytes as given.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data chunk's header make 36, plus the samples. The sample bytes therefore start at offset
    // 44, and the data size sits at offsets 40 to 43; tests below rely on both.
    Put<uint32_t>(out, static_cast<uint32_t>(36 + samples.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, format);
    Put<uint16_t>(out, channels);
    Put<uint32_t>(out, rate);
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
    Put<uint32_t>(out, rate * channels * bits / 8);
    Put<uint16_t>(out, static_cast<uint16_t>(channels * bits / 8));
    Put<uint16_t>(out, bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put<uint32_t>(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

template <class T>
std::vector<uint8_t> Bytes(std::initializer_list<T> values) {
    std::vector<uint8_t> out;
    for (T v : values) Put<T>(out, v);
    return out;
}

// A mono clip holding a constant 0.25, so Tone(2) has 44100 samples. SetData writes into storage
// the constructor has already sized, hence the buffer is measured from GetData.
std::shared_ptr<AudioClip> Tone(float seconds) {
    auto clip = std::make_shared<AudioClip>("tone", static_cast<int>(22050 * seconds), 1, 22050);
    std::vector<float> data(clip->GetData().size(), 0.25f);
    clip->SetData(data, 0);
    return clip;
}

// Sets SDL_AUDIODRIVER for one scope and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // Copied into a string at once, because the setenv that follows may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

using AudioClipTest = testing_support::EngineFixture;

// Integer samples are scaled by half their range: 16384 / 32768 is 0.5. 8-bit WAV is unsigned with
// silence at 128, so 255 becomes 127 / 128 and 0 becomes -1. Samples() counts per channel, so the
// four stereo bytes make 2 samples but 4 floats.
TEST_F(AudioClipTest, DecodesWavSampleFormatsToFloats) {
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        int channels, frequency;
        std::vector<float> samples;
    } cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, Bytes<int16_t>({0, 16384, -32768})), 1, 22050, {0.0f, 0.5f, -1.0f}},
        {"8-bit stereo",
         Wav(1, 2, 8000, 8, Bytes<uint8_t>({128, 255, 0, 192})),
         2,
         8000,
         {0.0f, 127 / 128.0f, -1.0f, 0.5f}},
        {"float stereo", Wav(3, 2, 44100, 32, Bytes<float>({0.25f, -0.75f})), 2, 44100, {0.25f, -0.75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::Decode(c.file, "clip");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_EQ(clip->Samples() * c.channels, static_cast<int>(c.samples.size()));
        // Has to stop the test on a mismatch, as the loop below indexes the clip's data by the
        // expected size.
        ASSERT_EQ(clip->GetData().size(), c.samples.size());
        for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->GetData()[i], c.samples[i], 1e-3f) << i;
    }
}

TEST_F(AudioClipTest, BytesThatAreNoSoundDecodeToNull) {
    std::vector<uint8_t> wav = Wav(1, 1, 22050, 16, Bytes<int16_t>({1, 2, 3}));
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"RIFF header only", std::vector<uint8_t>(wav.begin(), wav.begin() + 12)},
        {"Ogg magic without a stream", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
        {"WAV of no channels", Wav(1, 0, 22050, 16, Bytes<int16_t>({1, 2}))},
    };
    for (const auto& c : cases) EXPECT_FALSE(AudioClip::Decode(c.bytes, "x")) << c.what;
}

// The largest block SDL is asked for while the scope lasts.
class SdlAllocationWatch {
public:
    // The current functions are saved before the wrappers go in, since the wrappers forward to
    // them. Freeing stays with SDL's earlier function, so a block taken during the watch can be
    // released after it. Watches must not nest: a second one would save the wrappers as its
    // targets, and they would then call themselves without end.
    SdlAllocationWatch() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);
    }
    ~SdlAllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    static size_t Largest() { return largest_; }

private:
    static void* Malloc(size_t size) { return malloc_(Note(size)); }
    static void* Calloc(size_t count, size_t size) {
        Note(count * size);
        return calloc_(count, size);
    }
    static void* Realloc(void* block, size_t size) { return realloc_(block, Note(size)); }
    static size_t Note(size_t size) {
        largest_ = std::max(largest_, size);
        return size;
    }
    // Static because SDL takes plain function pointers, which carry no object with them.
    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline size_t largest_ = 0;
};

// A decoder that trusted the size field would ask for close to 4 GiB. The clip should instead hold
// the samples really present: 6 bytes after the header are 3 samples of 16 bits.
TEST_F(AudioClipTest, AChunkClaimingMoreThanTheFileHoldsReadsAsTruncated) {
    std::vector<uint8_t> wav = Wav(1, 1, 22050, 16, Bytes<int16_t>({1, 2, 3}));
    std::vector<uint8_t> claimsMore = wav;
    claimsMore[40] = 0x00, claimsMore[41] = 0xFF, claimsMore[42] = 0xFF, claimsMore[43] = 0xFF;  // data: 4 GiB less 256
    const std::vector<uint8_t> found = testing_support::FixtureBytes("crashes/wav-data-chunk-claims-4gb.wav");
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int samples;
    } cases[] = {
        {"data chunk", claimsMore, 3},
        {"found by fuzzing", found, static_cast<int>(found.size() - 44) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdlAllocationWatch watch;
        auto clip = AudioClip::Decode(c.bytes, "x");
        // Checked before the clip itself, so an oversized request is reported even when decoding
        // fails.
        EXPECT_LT(SdlAllocationWatch::Largest(), 64u * 1024) << "allocates what the chunk claims";
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Samples(), c.samples);
    }
}

#ifndef __SANITIZE_ADDRESS__
// Broken streams decode to null, and once the heap has settled in, its use stays where it was over many
// decodes of each file.
TEST_F(AudioClipTest, DecodingOggLeavesNothingAllocated) {
    const std::vector<uint8_t> good = Resources::LoadBytes("UI/Sound/HomeView", {".ogg"}).value();
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decodes;
    } cases[] = {
        {"a whole stream", good, true},
        {"set-up found by fuzzing", testing_support::FixtureBytes("crashes/ogg-setup-leaks.ogg"), false},
        {"comment lengths beyond the packet, found by fuzzing",
         testing_support::FixtureBytes("crashes/ogg-comment-length-beyond-packet.ogg"), false},
        {"cut in its headers", std::vector<uint8_t>(good.begin(), good.begin() + 200), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AudioClip::Decode(c.bytes, "x") != nullptr, c.decodes);
        for (int i = 0; i < 200; ++i) AudioClip::Decode(c.bytes, "x");  // the heap settles in
        // Freed chunks parked in the allocator's per-thread cache count as in use, so one window may grow
        // once by chance of layout; a leak grows every window.
        size_t least = SIZE_MAX;
        for (int window = 0; window < 3; ++window) {
            const size_t before = mallinfo2().uordblks;
            for (int i = 0; i < 200; ++i) AudioClip::Decode(c.bytes, "x");
            const size_t after = mallinfo2().uordblks;
            // Keeps the smallest growth of the three windows: growths of 5000, 0 and 0 bytes give
            // 0, while a steady leak shows in each. The comparison guards the unsigned
            // subtraction, which would wrap if the heap shrank.
            least = std::min(least, after > before ? after - before : 0);
        }
        // The limit allows about 20 bytes per decode over the 200 of a window, so even one leaked
        // 32-byte block each time, 6400 bytes in total, fails.
        EXPECT_LT(least, 4096u) << "leaked per decode: " << least / 200;
    }
}
#endif

TEST_F(AudioClipTest, LoadsSoundResourcesOfBothFormatsOnce) {
    auto chime = AudioClip::Load("UI/Sound/HomeView");  // OGG Vorbis
    auto click = AudioClip::Load("UI/Sound/SFX_12");    // WAV
    ASSERT_TRUE(chime && click);
    EXPECT_EQ(chime->name, "HomeView");
    EXPECT_EQ(chime->Channels(), 1);
    EXPECT_EQ(chime->Frequency(), 22050);
    EXPECT_NEAR(chime->Length(), 0.72f, 0.01f);
    float loudest = 0;
    // The absolute value lets negative swings count towards the peak.
    for (float s : chime->GetData()) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.2f);
    // Compares pointers: a second load hands out the same clip rather than an equal copy.
    EXPECT_EQ(AudioClip::Load("UI/Sound/HomeView"), chime);

    // Beyond a missing name and an empty one, a path that climbs out of the resource folder or
    // starts at the root is refused, though SFX_12 loads by its plain name.
    for (const char* name : {"UI/Sound/none", "", "../resources/UI/Sound/SFX_12", "/UI/Sound/SFX_12"})
        EXPECT_FALSE(AudioClip::Load(name)) << name;
}

// The offset counts samples per channel, so in this clip of 3 stereo samples, 6 floats, offset 1
// starts at index 2. Offset 2 starts at index 4 and leaves room for two of the four values, offset
// 3 is already past the end, and a negative offset writes from the start.
TEST_F(AudioClipTest, SetDataWritesFromTheOffsetAndDropsWhatDoesNotFit) {
    const struct {
        int offset;
        std::vector<float> data, expected;
    } cases[] = {
        {0, {0.1f, 0.2f}, {0.1f, 0.2f, 0, 0, 0, 0}},
        {1, {0.1f, 0.2f, 0.3f}, {0, 0, 0.1f, 0.2f, 0.3f, 0}},
        {2, {0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 0, 0.1f, 0.2f}},
        {3, {0.1f}, {0, 0, 0, 0, 0, 0}},
        {-1, {0.1f}, {0.1f, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        AudioClip clip("stereo", 3, 2, 8000);
        clip.SetData(c.data, c.offset);
        EXPECT_EQ(clip.GetData(), c.expected) << "offset " << c.offset;
    }
}

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // The base set-up runs first and the silent back end goes in afterwards. Engine::Reset
        // puts the default one back, so a test that resets loses the recorder.
        EngineFixture::SetUp();
        AudioBackend::Install(&silent_);
        source_ = SceneObject::Create("Speaker")->Add<AudioSource>();
    }
    SilentAudioBackend silent_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, OneShotsPlayAtTheSourceVolumeScaled) {
    auto clip = Tone(0.1f);
    const struct {
        float volume, scale, expected;
    } cases[] = {{1, 1, 1}, {0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.25f}, {0.8f, 2, 1}, {0.5f, -1, 0}};
    for (const auto& c : cases) {
        source_->volume = c.volume;
        source_->PlayOneShot(clip, c.scale);
        ASSERT_FALSE(silent_.GetPlayed().empty());
        EXPECT_EQ(silent_.GetPlayed().back().clip, clip);
        EXPECT_FLOAT_EQ(silent_.GetPlayed().back().volume, c.expected) << c.volume << " × " << c.scale;
    }
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrFromAnInactiveSource) {
    source_->PlayOneShot(nullptr);
    source_->GetSceneObject()->SetActive(false);
    source_->PlayOneShot(Tone(0.1f));
    // Active again, so that only the disabled component can be what silences the last shot.
    source_->GetSceneObject()->SetActive(true);
    source_->SetEnabled(false);
    source_->PlayOneShot(Tone(0.1f));
    EXPECT_TRUE(silent_.GetPlayed().empty());
}

TEST_F(AudioSourceTest, ResetPutsTheDefaultBackEndBack) {
    Engine::Reset();
    EXPECT_NE(&AudioBackend::Installed(), &silent_);
    EXPECT_NE(dynamic_cast<SdlAudioBackend*>(&AudioBackend::Installed()), nullptr);
}

using AudioSdlBackendTest = testing_support::EngineFixture;

TEST_F(AudioSdlBackendTest, OneShotsOverlapOnTheDevice) {
    // Declared before the back end so that it is destroyed after it, keeping the variable set for
    // the back end's whole life. SDL's dummy driver takes audio without any hardware.
    AudioDriverScope driver("dummy");
    SdlAudioBackend backend;
    EXPECT_EQ(backend.GetState(), AudioDeviceState::Closed);
    // The device is opened by playing, not by construction. Two-second tones are long enough for
    // both to be still sounding when they are counted.
    backend.PlayOneShot(Tone(2), 0.5f);
    backend.PlayOneShot(Tone(2), 0.5f);
    EXPECT_EQ(backend.GetState(), AudioDeviceState::Open);
    EXPECT_EQ(backend.Playing(), 2);
}

TEST_F(AudioSdlBackendTest, WithoutADeviceItRunsSilent) {
    AudioDriverScope driver("no-such-driver");
    SdlAudioBackend backend;
    backend.PlayOneShot(Tone(0.5f), 1);
    // The second shot comes after opening has already failed, and must be just as harmless as the
    // first.
    backend.PlayOneShot(Tone(0.5f), 1);
    EXPECT_EQ(backend.GetState(), AudioDeviceState::Unavailable);
    EXPECT_EQ(backend.Playing(), 0);
}

}  // namespace

TEST_F(AudioSourceTest, ItsOwnSoundPlaysFromItsTimePausesWhereItWasAndEndsWithTheClip) {
    source_->clip = std::make_shared<AudioClip>("engine", 2000, 1, 1000);  // 2 s
    source_->time = 0.5f;
    source_->Play();
    ASSERT_EQ(silent_.GetPlayed().size(), 1u);
    // The back end receives a clip of what remains: 0.5 s at 1000 Hz skips 500 of the 2000
    // samples.
    EXPECT_EQ(silent_.GetPlayed().back().clip->Samples(), 1500) << "from 0.5 s on";
    EXPECT_TRUE(source_->IsPlaying());
    Frames(3);
    const float paused = source_->time;
    EXPECT_GT(paused, 0.5f);
    source_->Pause();
    // The 1 is the identifier under which the first sound was played.
    EXPECT_EQ(silent_.GetStopped(), std::vector<int>{1});
    EXPECT_FALSE(source_->IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(source_->time, paused) << "a pause keeps the place";
    source_->Play();
    // Resuming cuts the clip anew at the paused time; a pause at 0.75 s would leave 1250 samples.
    EXPECT_EQ(silent_.GetPlayed().back().clip->Samples(), 2000 - static_cast<int>(paused * 1000));
    ASSERT_TRUE(Engine::RunUntil([this] { return !source_->IsPlaying(); }, 600)) << "the clip ends";
    EXPECT_EQ(source_->time, 0) << "back to the start";

    source_->GetSceneObject()->SetActive(false);
    source_->Play();
    // Still the two sounds from before and after the pause.
    EXPECT_EQ(silent_.GetPlayed().size(), 2u) << "an inactive source plays nothing";
}
