/*
 * Checks ExhaustPipeHelper in three areas: choosing the sounds for a combination of exhaust
 * sections and an engine style, playing them from hotkeys, and writing the chosen exhaust into the
 * plan. The sound choice is a plain table test. Playback runs on a small screen built by the
 * fixture, with a silent audio back end that records what was played and stopped. The sound file
 * is put into the cache beforehand, so a hotkey click leads through loading and playback to the
 * slider and the play/pause switch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Helper/AssetType.h"
#include "Helper/CacheHelper.h"
#include "Helper/ExhaustPipeHelper.h"
#include "Utility/AudioClipExtension.h"
#include "engine/Audio/AudioBackend.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Engine.h"
#include "support/KitFixture.h"

using namespace engine;

namespace {

// An empty engine style is allowed, but GetExhaustPipeAudios does not match such a sound to a
// request, not even to one with an empty style.
ExhaustPipeAudio Sound(std::string name, std::string engine, ExhaustPipeValve valve = ExhaustPipeValve::None) {
    ExhaustPipeAudio audio;
    audio.Name = std::move(name);
    audio.Engine = std::move(engine);
    audio.ValveStatus = valve;
    return audio;
}

// The arguments are the codes of the header, front, middle and tail sections, followed by the
// sounds of that combination.
ExhaustPipeGroup Group(std::string h, std::string f, std::string m, std::string t, std::vector<ExhaustPipeAudio> a) {
    ExhaustPipeGroup group;
    group.Header = std::move(h);
    group.Front = std::move(f);
    group.Middle = std::move(m);
    group.Tail = std::move(t);
    group.Audios = std::move(a);
    return group;
}

// A missing list and an empty one both come out as no names, which is why the table test checks
// has_value() separately.
std::vector<std::string> Names(const std::optional<std::vector<ExhaustPipeAudio>>& audios) {
    std::vector<std::string> names;
    if (audios)
        for (const auto& a : *audios) names.push_back(a.Name);
    return names;
}

TEST(ExhaustPipeHelperSounds, TheSoundsOfACombinationAreItsGroupsForTheEngineStyle) {
    ExhaustPipeProfile profile;
    profile.Groups = {Group("h", "f", "m", "t",
                            {Sound("open", "V8", ExhaustPipeValve::Open), Sound("any", ""), Sound("six", "L6"),
                             Sound("closed", "V8", ExhaustPipeValve::Close)}),
                      Group("", "", "", "t2", {})};
    // match is the expected IsMatch flag and listed says whether a list is returned at all. They
    // differ for four empty codes: that combination counts as a match, yet there is no group to
    // take a list from. A group that exists but has no fitting sound gives an empty list instead.
    const struct {
        const char* what;
        std::string engine, h, f, m, t;
        bool match, listed;
        std::vector<std::string> names;
    } cases[] = {
        {"the group's sounds of that style, in order", "V8", "h", "f", "m", "t", true, true, {"open", "closed"}},
        {"another style", "L6", "h", "f", "m", "t", true, true, {"six"}},
        {"a style with no sound", "V6", "h", "f", "m", "t", true, true, {}},
        {"a sound without a style never matches", "", "h", "f", "m", "t", true, true, {}},
        {"a group with no sounds", "V8", "", "", "", "t2", true, true, {}},
        {"four empty codes and no group", "V8", "", "", "", "", true, false, {}},
        {"a combination no group allows", "V8", "h", "f", "m", "t2", false, false, {}},
        {"codes compare case by case", "V8", "H", "f", "m", "t", false, false, {}},
    };
    for (const auto& c : cases) {
        // Set to the opposite of the expected value, so the row fails if the call leaves the flag
        // untouched.
        ExhaustPipeHelper::IsMatch = !c.match;
        const auto audios = ExhaustPipeHelper::GetExhaustPipeAudios(profile, c.engine, c.h, c.f, c.m, c.t);
        // All four codes must agree with one and the same group. With h, f, m and t2 each code
        // occurs in some group, but no single group has them together, so the flag is false.
        EXPECT_EQ(ExhaustPipeHelper::IsMatch, c.match) << c.what;
        EXPECT_EQ(audios.has_value(), c.listed) << c.what;
        EXPECT_EQ(Names(audios), c.names) << c.what;
    }
}

// A sound row like the exhaust screen's, a play/pause switch and the screen's player, on the silent
// back end; the sound file lies in the asset cache.
class ExhaustPipeHelperTest : public kit_test::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // Installed before any sound is started, so that playback is recorded in silent_ instead
        // of reaching a device.
        AudioBackend::Install(&silent_);
        SceneObject* screen = SceneObject::Create("Screen");
        ExhaustPipeHelper::ExhausAudioSource = Ref<AudioSource>(screen->Add<AudioSource>());
        // InitHotKey is handed the row's name and its parent, so the row has to be complete, with
        // its slider, keys and texts, before that call.
        SceneObject* row = SceneObject::Create("NoValve", screen->GetTransform());
        SceneObject::Create("Slider", row->GetTransform())->Add<Slider>();
        SceneObject* keys = SceneObject::Create("Hotkey", row->GetTransform());
        for (int i = 0; i < ExhaustPipeHelper::HotkeyCount; ++i) {
            SceneObject* key = SceneObject::Create("Key" + std::to_string(i), keys->GetTransform());
            key->Add<Button>();
            SceneObject::Create("Text", key->GetTransform())->Add<engine::Text>();
        }
        ExhaustPipeHelper::AudioSwitch =
            Ref<Toggle>(SceneObject::Create("AudioSwitch", screen->GetTransform())->Add<Toggle>());
        // Starts hidden, so that finding it shown later proves that playback brought it up.
        ExhaustPipeHelper::AudioSwitch->GetSceneObject()->SetActive(false);
        ExhaustPipeHelper::InitHotKey(sound, "NoValve", screen->GetTransform());
        sound.audioUrl = "sounds/exhaust.wav";
        // Two clips for four keys: key 0 starts at 0 s, key 1 at 3 s, and keys 2 and 3 have none.
        sound.clips = {{ExhaustPipeAudioLabel::启动, 0}, {ExhaustPipeAudioLabel::空档, 3}};
        CacheSound(sound.audioUrl, 12);
    }
    void TearDown() override {
        // Playback is stopped while the source and the switch are still set. The static references
        // are then cleared before the base class tears down, so they do not carry over into the
        // next test.
        ExhaustPipeHelper::StopAudioSource();
        ExhaustPipeHelper::ExhausAudioSource = nullptr;
        ExhaustPipeHelper::AudioSwitch = nullptr;
        KitFixture::TearDown();
    }
    // A mono sound of that many seconds at 1000 samples a second, cached for the address.
    static void CacheSound(const std::string& url, int seconds) {
        AudioClip clip("exhaust", seconds * 1000, 1, 1000);
        const auto bytes = AudioClipExtension::EncodeToWAV(clip);
        // The path is built with the cache's own naming, using the product detail type and -1 for
        // both numbers. The helper finds the file only if it forms the same name from the address.
        const std::string path =
            CacheHelper::GetCacheFilePath(CacheHelper::GetCacheName(AssetType::ProductDetail, -1, url, -1));
        // An output stream does not create missing folders; without this the file would silently
        // not be written.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Click(int key) { sound.hotkeysBtn[static_cast<size_t>(key)]->onClick.Invoke(); }
    bool Played() const { return !silent_.GetPlayed().empty(); }
    float SliderValue() const { return sound.audioSlider->GetValue(); }
    static bool SwitchShownAndOn() {
        return ExhaustPipeHelper::AudioSwitch->GetSceneObject()->ActiveSelf() && ExhaustPipeHelper::AudioSwitch->IsOn();
    }

    SilentAudioBackend silent_;
    ExhaustPipeAudioHotkey sound;
};

TEST_F(ExhaustPipeHelperTest, AHotkeyPlaysTheCachedSoundFromItsTimeWithTheSliderFollowing) {
    ASSERT_EQ(sound.hotkeysBtn.size(), 4u);
    ASSERT_TRUE(sound.audioSlider);
    Click(1);
    // Loading is spread over frames, so nothing has to be playing yet right after the click.
    ASSERT_TRUE(RunUntil([this] { return Played(); }));
    // The back end receives the rest of the sound as a clip of its own: 12000 - 3000 = 9000
    // samples.
    EXPECT_EQ(silent_.GetPlayed().back().clip->Samples(), 9000) << "12 s from 3 s on";
    // The slider shows the position in the whole file, 3 s / 12 s = 0.25, and not in the shortened
    // clip.
    EXPECT_NEAR(SliderValue(), 0.25f, 0.01f);
    EXPECT_TRUE(SwitchShownAndOn());
    Frames(5);
    const float playing = SliderValue();
    EXPECT_GT(playing, 0.25f) << "the slider follows the playback";

    ExhaustPipeHelper::PauseAudioSource();
    EXPECT_EQ(silent_.GetStopped().size(), 1u);
    Frames(5);
    EXPECT_FLOAT_EQ(SliderValue(), playing) << "a pause keeps the slider";
    EXPECT_TRUE(ExhaustPipeHelper::AudioSwitch->GetSceneObject()->ActiveSelf());
    ExhaustPipeHelper::CoroutineAudioSource();
    // Resuming adds a second entry to the played list. Its clip has to be shorter than the first,
    // because part of those 9000 samples was already heard.
    ASSERT_EQ(silent_.GetPlayed().size(), 2u);
    EXPECT_LT(silent_.GetPlayed().back().clip->Samples(), 9000) << "resumed where it was paused";
    Frames(2);
    EXPECT_GT(SliderValue(), playing);

    ExhaustPipeHelper::StopAudioSource();
    EXPECT_FALSE(ExhaustPipeHelper::ExhausAudioSource->IsPlaying());
    EXPECT_FALSE(ExhaustPipeHelper::AudioSwitch->GetSceneObject()->ActiveSelf());
}

TEST_F(ExhaustPipeHelperTest, AHotkeyWithoutAClipIsSilence) {
    Click(3);
    Frames(3);
    EXPECT_FALSE(Played()) << "no clip, no sound, nothing read beyond the clips";
    // A sound is started first, so that the click on key 2 has something to stop.
    Click(0);
    ASSERT_TRUE(RunUntil([this] { return Played(); }));
    Click(2);
    EXPECT_FALSE(ExhaustPipeHelper::ExhausAudioSource->IsPlaying()) << "the playing sound stops";
    EXPECT_FALSE(ExhaustPipeHelper::AudioSwitch->GetSceneObject()->ActiveSelf());
}

TEST_F(ExhaustPipeHelperTest, ResumingWhileTheSliderRoutineRunsStartsNoSecondOne) {
    // As the screen wires it: the switch turned on resumes, also when the routine itself turns it on.
    ExhaustPipeHelper::AudioSwitch->onValueChanged.Subscribe([](bool on) {
        if (on) ExhaustPipeHelper::CoroutineAudioSource();
    });
    Click(0);
    ASSERT_TRUE(RunUntil([this] { return Played(); }));
    const auto running = ExhaustPipeHelper::AudioCoroutine.State();
    ASSERT_TRUE(ExhaustPipeHelper::AudioCoroutine.IsRunning());
    ExhaustPipeHelper::CoroutineAudioSource();
    const auto after = ExhaustPipeHelper::AudioCoroutine.State();
    // owner_before compares ownership without locking the state. If neither side comes before the
    // other, both refer to the same routine, so it was not stopped and replaced.
    EXPECT_FALSE(running.owner_before(after) || after.owner_before(running)) << "still the one routine";
    EXPECT_EQ(silent_.GetPlayed().size(), 1u);
    ExhaustPipeHelper::PauseAudioSource();
    // A pause ends the routine as well, which may take a few frames.
    Frames(3);
    EXPECT_FALSE(ExhaustPipeHelper::AudioCoroutine.IsRunning());
}

TEST_F(ExhaustPipeHelperTest, SwitchingTheExhaustWritesANewRecordOrTheFactoryExhaust) {
    Models::CarTypeContent content;
    // The index counts the kits without Exhaust_Original: 0 is kit 21 and 1 is kit 22. Both -1 and
    // 2 fall outside that range and lead to the factory exhaust, stored as no record.
    content.CarKits = {CatalogueKit("Exhaust_Original", "kits/o.bundle", 1),
                       CatalogueKit("Exhaust_A", "kits/a.bundle", 21), CatalogueKit("Exhaust_B", "kits/b.bundle", 22)};
    // A fatal assertion inside the helper returns from the helper alone; this wrapper ends the
    // test too.
    ASSERT_NO_FATAL_FAILURE(SyncStoredSeries(content));
    const struct {
        int index;
        std::optional<int> id;
    } cases[] = {{1, 22}, {0, 21}, {-1, std::nullopt}, {2, std::nullopt}};
    for (const auto& c : cases) {
        // Every pass begins with an older record that has a tail section, so a helper that edited
        // it in place, or left it alone, would be noticed.
        auto old = std::make_shared<Configs::ExhaustConfig>();
        old->Id = 5;
        old->Tail = "T1";
        plan->ExhaustConfig = old;
        ExhaustPipeHelper::SwitchExhaust(c.index, "V8");
        if (!c.id) {
            EXPECT_FALSE(plan->ExhaustConfig) << c.index;
            continue;
        }
        ASSERT_TRUE(plan->ExhaustConfig) << c.index;
        EXPECT_EQ(plan->ExhaustConfig->Id, *c.id);
        EXPECT_EQ(plan->ExhaustConfig->Engine, "V8");
        EXPECT_FALSE(plan->ExhaustConfig->Tail) << "the sections of an earlier record are dropped";
    }
}

}  // namespace
