// The exhaust sound preview: the sound rows and section toggle groups of the exhaust screen, one
// sound played from a chosen time with a progress slider and a play/pause switch, the sounds of a
// section combination, and the exhaust choice written into the plan. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/ExhaustPipeProfile.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

// One sound row: four play-from buttons over a progress slider.
struct ExhaustPipeAudioHotkey {
    engine::Ref<engine::SceneObject> obj;
    std::vector<engine::Ref<engine::Button>> hotkeysBtn;
    std::vector<engine::Ref<engine::Text>> hotkeysText;
    engine::Ref<engine::Slider> audioSlider;
    std::string audioUrl;
    std::vector<ExhaustPipeAudioClip> clips;  // button i plays from clips[i]
};

// One section's toggle group: a pool of variant toggles cloned from "Content/Item".
struct ExhaustPipePart {
    std::string code;  // the chosen variant; "" when none
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::SceneObject> template_;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    std::vector<engine::Ref<engine::Toggle>> togglesList;
    std::map<std::string, engine::Ref<engine::Toggle>> togglesDict;
    std::vector<engine::Ref<engine::Text>> togglesLabel;
};

class ExhaustPipeHelper {
public:
    ExhaustPipeHelper() = delete;

    static engine::Ref<engine::AudioSource> ExhausAudioSource;  // set by the screen
    static engine::RoutineHandle AudioCoroutine;
    static constexpr int HotkeyCount = 4;
    static engine::Ref<engine::Toggle> AudioSwitch;  // set by the screen; shown while a sound plays
    static engine::Ref<engine::Slider> CurrentAudioSlider;
    static float CurrentAudioClipLength;
    // Whether the last GetExhaustPipeAudios found a group, or was asked with four empty codes.
    static bool IsMatch;

    // The row `name` below parent, its four buttons playing the row's sound from their clip's time.
    static void InitHotKey(ExhaustPipeAudioHotkey& row, const std::string& name, engine::Transform* parent);
    // An empty section group for the section `name` below parent.
    static void InitExhaustPipePart(ExhaustPipePart& part, const std::string& name, engine::Transform* parent);
    // Fetches the sound through the asset cache and plays it from `time` with the slider following.
    static void SetAudioHotKey(engine::Ref<engine::Slider> slider, const std::string& url, float time);
    // The sounds of the engine style in the group of the four codes; none when no group has them.
    static std::optional<std::vector<ExhaustPipeAudio>> GetExhaustPipeAudios(
        const ExhaustPipeProfile& profile, const std::string& engine, const std::string& header,
        const std::string& front, const std::string& middle, const std::string& tail);
    static void StopAudioSource();
    static void PauseAudioSource();
    // Resumes after a pause; nothing while the slider routine runs.
    static void CoroutineAudioSource();
    // Locks the toggles that are off; frees every toggle.
    static void OnDisableToggle(ExhaustPipePart& part);
    static void OnEnableToggle(ExhaustPipePart& part);
    // The plan's exhaust: kit `index` of CarHelper::ExhaustPipes with the engine style, or the
    // factory exhaust (none) for -1 or an index out of range.
    static void SwitchExhaust(int index, const std::string& engine);

private:
    static engine::Routine ShowAudioSlider();
    static void PlayClip(std::shared_ptr<engine::AudioClip> clip, engine::Ref<engine::Slider> slider, float time,
                         const std::string& url);
};
