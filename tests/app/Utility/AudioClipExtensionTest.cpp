/*
 * Checks the conversion of audio clips to raw float bytes, 16-bit samples and a WAV file, and the
 * way back from bytes. Expected bytes are spelled out by a small little-endian helper, so the
 * layout is compared byte by byte.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Utility/AudioClipExtension.h"
#include "engine/Audio/AudioClip.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AudioClipExtensionTest = testing_support::EngineFixture;

// Writes the low size bytes of each word, lowest first: Le({1, 2}, 2) gives 01 00 02 00.
std::vector<uint8_t> Le(std::initializer_list<uint32_t> words, int size) {
    std::vector<uint8_t> out;
    for (uint32_t w : words)
        for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}

TEST_F(AudioClipExtensionTest, SixteenBitSamplesTruncateTowardsZeroAndClamp) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct {
        float sample;
        int16_t expected;
    } cases[] = {{0, 0},
                 {1, 32767},
                 {-1, -32767},
                 {0.5f, 16383},
                 {-0.5f, -16383},
                 {0.99999f, 32766},
                 {1.5f, 32767},
                 {-2, -32767},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {kInfinity, 32767},
                 {-kInfinity, -32767}};
    for (const auto& c : cases) {
        AudioClip clip("c", 1, 1, 8000);
        clip.SetData(std::vector<float>{c.sample}, 0);
        auto bytes = AudioClipExtension::GetData16(clip);
        ASSERT_EQ(bytes.size(), 2u);
        // The cast restores the sign: bytes 01 80 join to 32769, which becomes −32767.
        EXPECT_EQ(static_cast<int16_t>(bytes[0] | bytes[1] << 8), c.expected) << c.sample;
    }
}

TEST_F(AudioClipExtensionTest, FloatBytesRoundTripFromTheStart) {
    AudioClip clip("c", 2, 2, 8000);
    clip.SetData(std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}, 0);
    auto bytes = AudioClipExtension::GetData(clip);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), Le({0x3DCCCCCD}, 4));  // 0.1f, little-endian

    AudioClip copy("copy", 2, 2, 8000);
    AudioClipExtension::SetData(copy, bytes);
    EXPECT_EQ(copy.GetData(), clip.GetData());

    std::vector<uint8_t> partial(bytes.begin(), bytes.begin() + 6);  // one float and a half
    AudioClip short_("short", 2, 2, 8000);
    AudioClipExtension::SetData(short_, partial);
    // The two spare bytes are less than a float and are dropped; the samples after the first stay
    // 0.
    EXPECT_EQ(short_.GetData(), (std::vector<float>{0.1f, 0, 0, 0}));
}

TEST_F(AudioClipExtensionTest, WavHeaderIsTheCanonicalOne) {
    AudioClip clip("stereo", 3, 2, 22050);
    clip.SetData(std::vector<float>{0, 1, -1, 0.5f, 0, 0}, 0);
    auto wav = AudioClipExtension::EncodeToWAV(clip);
    std::vector<uint8_t> expected{'R', 'I', 'F', 'F'};
    // Three frames of two 16-bit channels make 12 data bytes. A frame takes 4 bytes and a second
    // 22050 × 4 = 88200.
    for (auto part : {Le({36 + 12}, 4), std::vector<uint8_t>{'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}, Le({16}, 4),
                      Le({1, 2}, 2), Le({22050, 22050 * 2 * 2}, 4), Le({4, 16}, 2),
                      std::vector<uint8_t>{'d', 'a', 't', 'a'}, Le({12}, 4), AudioClipExtension::GetData16(clip)})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(wav, expected);

    auto decoded = AudioClip::Decode(wav, "again");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Channels(), 2);
    EXPECT_EQ(decoded->Frequency(), 22050);
    // Samples are interleaved, so index 1 is the second channel of the first frame. The tolerance
    // covers the loss from cutting to 16 bits.
    EXPECT_NEAR(decoded->GetData()[1], 1.0f, 1e-4f);
    EXPECT_NEAR(decoded->GetData()[3], 0.5f, 1e-4f);
}

}  // namespace
