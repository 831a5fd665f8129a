/*
 * Checks which clips SoundPlayer sends to the audio backend and at what volume. A silent backend
 * is installed before a player exists and records each clip played, so the tests read its list and
 * need no audio device. Playing goes through a static call that reaches the latest player made.
 */
#include <gtest/gtest.h>

#include "Common/SoundPlayer.h"
#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SoundPlayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioBackend::Install(&silent_);
    }
    static SoundPlayer* MakePlayer() { return SceneObject::Create("SoundPlayer")->Add<SoundPlayer>(); }
    SilentAudioBackend silent_;
};

TEST_F(SoundPlayerTest, EveryUISoundPlaysOnceAtHalfVolume) {
    MakePlayer();
    // The names must match the clip resources exactly; a positive length shows that the clip's
    // data was really loaded.
    for (const char* name : {"HomeView", "SFX_15", "SFX_12", "color", "takePicture", "wheel"}) {
        SoundPlayer::PlayOneShot(name);
        ASSERT_FALSE(silent_.GetPlayed().empty()) << name;
        const auto& played = silent_.GetPlayed().back();
        ASSERT_TRUE(played.clip) << name;
        EXPECT_EQ(played.clip->name, name);
        EXPECT_GT(played.clip->Length(), 0.0f) << name;
        EXPECT_FLOAT_EQ(played.volume, 0.5f) << name;
    }
}

// Both plays are recorded with the same clip, so the second call neither cuts off the first nor
// loads the sound again.
TEST_F(SoundPlayerTest, RepeatedSoundsOverlapRatherThanRestart) {
    MakePlayer();
    SoundPlayer::PlayOneShot("color");
    SoundPlayer::PlayOneShot("color");
    ASSERT_EQ(silent_.GetPlayed().size(), 2u);
    EXPECT_EQ(silent_.GetPlayed()[0].clip, silent_.GetPlayed()[1].clip);
}

// Covers the silent cases in turn: no player yet, an unknown name, an empty name and a player
// already destroyed.
TEST_F(SoundPlayerTest, NothingPlaysWithoutASoundOrAPlayer) {
    SoundPlayer::PlayOneShot("wheel");  // no player yet
    SoundPlayer* player = MakePlayer();
    SoundPlayer::PlayOneShot("no-such-sound");
    SoundPlayer::PlayOneShot("");
    Object::Destroy(player->GetSceneObject());
    // Destroy takes effect with the frame, so the last call meets a player that is gone.
    Frames(1);
    SoundPlayer::PlayOneShot("wheel");
    EXPECT_TRUE(silent_.GetPlayed().empty());
}

TEST_F(SoundPlayerTest, TakesTheObjectsOwnSourceAndTheLatestPlayerPlays) {
    SceneObject* object = SceneObject::Create("Sounds");
    auto* source = object->Add<AudioSource>();
    object->Add<SoundPlayer>();
    // The source added beforehand is set to half volume, which shows that the player took it over.
    EXPECT_FLOAT_EQ(source->volume, 0.5f);

    SoundPlayer* second = MakePlayer();
    EXPECT_EQ(SoundPlayer::instance.Get(), second);
    // A volume different from the first player's 0.5 tells which of the two sources played.
    second->GetSceneObject()->Get<AudioSource>()->volume = 1;
    SoundPlayer::PlayOneShot("wheel");
    ASSERT_EQ(silent_.GetPlayed().size(), 1u);
    EXPECT_FLOAT_EQ(silent_.GetPlayed()[0].volume, 1.0f);
}

}  // namespace
