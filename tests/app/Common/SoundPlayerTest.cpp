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
    for (const char* name : {"HomeView", "SFX_15", "SFX_12", "color", "takePicture", "wheel"}) {
        SoundPlayer::PlayOneShot(name);
        ASSERT_FALSE(silent_.played().empty()) << name;
        const auto& played = silent_.played().back();
        ASSERT_TRUE(played.clip) << name;
        EXPECT_EQ(played.clip->name, name);
        EXPECT_GT(played.clip->length(), 0.0f) << name;
        EXPECT_FLOAT_EQ(played.volume, 0.5f) << name;
    }
}

TEST_F(SoundPlayerTest, RepeatedSoundsOverlapRatherThanRestart) {
    MakePlayer();
    SoundPlayer::PlayOneShot("color");
    SoundPlayer::PlayOneShot("color");
    ASSERT_EQ(silent_.played().size(), 2u);
    EXPECT_EQ(silent_.played()[0].clip, silent_.played()[1].clip);
}

TEST_F(SoundPlayerTest, NothingPlaysWithoutASoundOrAPlayer) {
    SoundPlayer::PlayOneShot("wheel");  // no player yet
    SoundPlayer* player = MakePlayer();
    SoundPlayer::PlayOneShot("no-such-sound");
    SoundPlayer::PlayOneShot("");
    Object::Destroy(player->sceneObject());
    Frames(1);
    SoundPlayer::PlayOneShot("wheel");
    EXPECT_TRUE(silent_.played().empty());
}

TEST_F(SoundPlayerTest, TakesTheObjectsOwnSourceAndTheLatestPlayerPlays) {
    SceneObject* object = SceneObject::Create("Sounds");
    auto* source = object->Add<AudioSource>();
    object->Add<SoundPlayer>();
    EXPECT_FLOAT_EQ(source->volume, 0.5f);

    SoundPlayer* second = MakePlayer();
    EXPECT_EQ(SoundPlayer::instance.Get(), second);
    second->sceneObject()->Get<AudioSource>()->volume = 1;
    SoundPlayer::PlayOneShot("wheel");
    ASSERT_EQ(silent_.played().size(), 1u);
    EXPECT_FLOAT_EQ(silent_.played()[0].volume, 1.0f);
}

}  // namespace
