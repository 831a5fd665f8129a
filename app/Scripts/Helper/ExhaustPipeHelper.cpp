/*
 * Binds the exhaust screen's rows and plays one sound at a time through a shared audio source. A
 * pressed row button goes to SetAudioHotKey, which loads the clip and hands it to PlayClip; that
 * readies the source and starts the ShowAudioSlider routine, which does the actual playing and
 * moves the slider. Stop, pause and resume work on the same source and routine handle, so they act
 * on whichever row played last. Choosing sections and writing the exhaust into the plan are
 * separate from playback and touch none of its state.
 */
#include "Helper/ExhaustPipeHelper.h"

#include <algorithm>
#include <string>

#include "Helper/AssetType.h"
#include "Helper/BundleHelper.h"
#include "Helper/CacheHelper.h"
#include "Helper/CarHelper.h"
#include "Helper/CoroutineHelper.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Transform.h"

using engine::Ref;

Ref<engine::AudioSource> ExhaustPipeHelper::ExhausAudioSource;
engine::RoutineHandle ExhaustPipeHelper::AudioCoroutine;
Ref<engine::Toggle> ExhaustPipeHelper::AudioSwitch;
Ref<engine::Slider> ExhaustPipeHelper::CurrentAudioSlider;
float ExhaustPipeHelper::CurrentAudioClipLength = 0;
bool ExhaustPipeHelper::IsMatch = false;

namespace {
// A null parent or a path that leads nowhere gives an empty reference, so a row can be bound to an
// incomplete screen and its users test each reference instead.
template <class T>
Ref<T> ComponentAt(engine::Transform* parent, const std::string& path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return Ref<T>(found ? found->GetSceneObject()->Get<T>() : nullptr);
}

engine::SceneObject* ObjectAt(engine::Transform* parent, const std::string& path) {
    engine::Transform* found = parent ? parent->Find(path) : nullptr;
    return found ? found->GetSceneObject() : nullptr;
}
}  // namespace

// Clears the row first, so the sound's address and clips have to be filled in after this call. The
// button handlers keep a reference to the row and read both at press time. The row must therefore
// stay at the same place in memory as long as its buttons can be pressed; a row inside a vector
// that grows would leave them pointing at freed memory.
void ExhaustPipeHelper::InitHotKey(ExhaustPipeAudioHotkey& row, const std::string& name, engine::Transform* parent) {
    row = {};
    row.obj = Ref<engine::SceneObject>(ObjectAt(parent, name));
    row.audioSlider = ComponentAt<engine::Slider>(parent, name + "/Slider");
    // Both lists get their full length before the search, so index 0 to 3 is valid even when the
    // screen has fewer buttons; with three children, entry 3 is simply an empty reference.
    row.hotkeysBtn.resize(HotkeyCount);
    row.hotkeysText.resize(HotkeyCount);
    engine::Transform* keys = parent ? parent->Find(name + "/Hotkey") : nullptr;
    for (int i = 0; i < HotkeyCount && keys && i < keys->ChildCount(); ++i) {
        engine::Transform* key = keys->GetChild(i);
        row.hotkeysBtn[i] = Ref<engine::Button>(key->GetSceneObject()->Get<engine::Button>());
        row.hotkeysText[i] = ComponentAt<engine::Text>(key, "Text");
        if (!row.hotkeysBtn[i]) continue;
        row.hotkeysBtn[i]->onClick.Subscribe([&row, i] {
            // A button without a clip of its own plays nothing and silences the row's sound.
            if (i >= static_cast<int>(row.clips.size())) {
                StopAudioSource();
                return;
            }
            SetAudioHotKey(row.audioSlider, row.audioUrl, row.clips[i].Time);
        });
    }
}

// Leaves the code and the toggle lists empty; only the objects that exist in the scene are looked
// up. The toggle group is taken from the section's root object, not from "Content".
void ExhaustPipeHelper::InitExhaustPipePart(ExhaustPipePart& part, const std::string& name, engine::Transform* parent) {
    part = {};
    part.root = Ref<engine::SceneObject>(ObjectAt(parent, name));
    engine::Transform* content = parent ? parent->Find(name + "/Content") : nullptr;
    part.parent = Ref<engine::Transform>(content);
    part.template_ = Ref<engine::SceneObject>(ObjectAt(parent, name + "/Content/Item"));
    if (part.root) part.toggleGroup = Ref<engine::ToggleGroup>(part.root->Get<engine::ToggleGroup>());
}

void ExhaustPipeHelper::SetAudioHotKey(Ref<engine::Slider> slider, const std::string& url, float time) {
    if (url.empty()) return;
    const auto& item = CarHelper::CarItem;
    // Type id -1 stands in when no car, or a car without a type, is current.
    const std::string cache =
        CacheHelper::GetCacheName(AssetType::ProductDetail, -1, url, item && item->Type ? item->Type->Id : -1);
    // The load may end after this method has returned, so the callback holds its own copies of
    // slider, time and address.
    CoroutineHelper::StartCoroutine(BundleHelper::LoadAudioClip(
        url, cache, [](float) {},
        [slider, time, url](std::shared_ptr<engine::AudioClip> clip) {
            PlayClip(std::move(clip), slider, time, url);
        }));
}

void ExhaustPipeHelper::PlayClip(std::shared_ptr<engine::AudioClip> clip, Ref<engine::Slider> slider, float time,
                                 const std::string& url) {
    // Leaving here comes before anything is stopped, so a failed load lets the sound that is
    // already playing go on.
    if (!ExhausAudioSource || !clip) return;
    CurrentAudioSlider = slider;
    // Has to be set before the routine starts, since ShowAudioSlider works out its factor from it
    // just once.
    CurrentAudioClipLength = clip->Length();
    // The old routine would not end by itself: it loops while the source plays, and the source is
    // about to play again. Two loops would then move the slider.
    if (AudioCoroutine.IsRunning()) CoroutineHelper::StopCoroutine(AudioCoroutine);
    ExhausAudioSource->Stop();
    ExhausAudioSource->clip = std::move(clip);
    ExhausAudioSource->time = time;
    AudioCoroutine = CoroutineHelper::StartCoroutine(ShowAudioSlider());
    if (ExhausAudioSource->IsPlaying())
        engine::Debug::Log("Exhaust sound " + url + " (" + std::to_string(ExhausAudioSource->clip->Samples()) +
                           " samples) plays from " + std::to_string(time) + " s");
}

// Serves a fresh start and a resume alike: it plays the source if it is silent, shows the switch
// and turns it on, then updates the slider each frame. The loop ends when the source stops
// playing, whether by reaching the end, by a stop or by a pause.
engine::Routine ExhaustPipeHelper::ShowAudioSlider() {
    if (!ExhausAudioSource) co_return;
    if (!ExhausAudioSource->IsPlaying()) ExhausAudioSource->Play();
    if (AudioSwitch && !AudioSwitch->GetSceneObject()->ActiveSelf()) AudioSwitch->GetSceneObject()->SetActive(true);
    if (AudioSwitch && !AudioSwitch->IsOn()) AudioSwitch->SetIsOn(true);
    // Turns seconds into a fraction of the clip: for 8 s the factor is 0.125, so 2 s puts the
    // slider at 0.25. A length of 0 gives factor 0 instead of a division by zero.
    const float factor = CurrentAudioClipLength > 0 ? 1 / CurrentAudioClipLength : 0;
    // The source is tested again after every wait, because it can be destroyed between two frames.
    while (ExhausAudioSource && ExhausAudioSource->IsPlaying()) {
        if (CurrentAudioSlider) CurrentAudioSlider->SetValue(ExhausAudioSource->time * factor);
        co_await engine::NextFrame();
    }
}

void ExhaustPipeHelper::StopAudioSource() {
    if (AudioCoroutine.IsRunning()) CoroutineHelper::StopCoroutine(AudioCoroutine);
    if (ExhausAudioSource && ExhausAudioSource->IsPlaying()) ExhausAudioSource->Stop();
    if (AudioSwitch && AudioSwitch->GetSceneObject()->ActiveSelf()) AudioSwitch->GetSceneObject()->SetActive(false);
}

// Unlike a stop, this leaves the switch visible, so playback can be resumed with it. The routine
// is cancelled at once because CoroutineAudioSource does nothing while it still runs.
void ExhaustPipeHelper::PauseAudioSource() {
    if (AudioCoroutine.IsRunning()) CoroutineHelper::StopCoroutine(AudioCoroutine);
    if (ExhausAudioSource && ExhausAudioSource->IsPlaying()) ExhausAudioSource->Pause();
}

void ExhaustPipeHelper::CoroutineAudioSource() {
    // Switching the switch on from the routine's own first step comes here too: one routine is enough.
    if (AudioCoroutine.IsRunning()) return;
    AudioCoroutine = CoroutineHelper::StartCoroutine(ShowAudioSlider());
}

// Gives three outcomes together with IsMatch. No value and false: the combination is unknown. No
// value and true: no section is chosen. A list: the first matching group was found, though the
// list is empty when that group has no sound for this engine style.
std::optional<std::vector<ExhaustPipeAudio>> ExhaustPipeHelper::GetExhaustPipeAudios(
    const ExhaustPipeProfile& profile, const std::string& engine, const std::string& header, const std::string& front,
    const std::string& middle, const std::string& tail) {
    const auto group = std::find_if(profile.Groups.begin(), profile.Groups.end(),
                                    [&](const ExhaustPipeGroup& g) { return g.Matches(header, front, middle, tail); });
    if (group == profile.Groups.end()) {
        IsMatch = header.empty() && front.empty() && middle.empty() && tail.empty();
        return std::nullopt;
    }
    IsMatch = true;
    std::vector<ExhaustPipeAudio> audios;
    for (const ExhaustPipeAudio& audio : group->Audios)
        if (!audio.Engine.empty() && audio.Engine == engine) audios.push_back(audio);
    return audios;
}

// The toggle that is on stays usable, so the current choice can still be switched off.
void ExhaustPipeHelper::OnDisableToggle(ExhaustPipePart& part) {
    for (const auto& toggle : part.togglesList)
        if (toggle && !toggle->IsOn()) toggle->interactable = false;
}

void ExhaustPipeHelper::OnEnableToggle(ExhaustPipePart& part) {
    for (const auto& toggle : part.togglesList)
        if (toggle) toggle->interactable = true;
}

void ExhaustPipeHelper::SwitchExhaust(int index, const std::string& engine) {
    const auto& plan = CarHelper::Config();
    if (!plan) return;
    const auto pipes = CarHelper::ExhaustPipes();
    // With three kits, 0 to 2 select one, while -1 and 3 both clear the choice.
    if (index < 0 || index >= static_cast<int>(pipes.size())) {
        plan->ExhaustConfig = nullptr;
        return;
    }
    // A new record replaces the old one, so whoever still holds the old one sees no change.
    auto record = std::make_shared<Configs::ExhaustConfig>();
    record->Id = pipes[static_cast<size_t>(index)].Id;
    record->Engine = engine;
    plan->ExhaustConfig = std::move(record);
}
