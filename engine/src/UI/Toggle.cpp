/*
 * On/off switches that may share a group in which turning one on turns the others off. A click
 * goes through Set, which updates the state and graphic, has the group switch off the rest, then
 * raises the event. Toggles join their group in Awake or SetGroup and leave it in OnDestroy.
 */
#include "engine/UI/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle)
ENGINE_REGISTER_COMPONENT(ToggleGroup)

void Toggle::SerializeFields(FieldVisitor& v) {
    Selectable::SerializeFields(v);
    v("isOn", isOn_);
    v("graphic", graphic);
    v("group", group_);
}

void Toggle::Awake() {
    if (ToggleGroup* group = group_.Get()) group->Register(this);
    if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->TurnOthersOff(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // The last active toggle of a strict group refuses a notifying switch-off, so clicking it
    // changes nothing; a silent Set passes.
    if (!on && group && !group->allowSwitchOff && notify && group->ActiveToggles().size() == 1) return;
    isOn_ = on;
    if (graphic) graphic->SetEnabled(on);
    if (on && group) group->TurnOthersOff(this, notify);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void ToggleGroup::SerializeFields(FieldVisitor& v) { v("allowSwitchOff", allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_)
        if (t && t->isOn_) on.push_back(t.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Lifted for the loop, since Set would otherwise keep the last toggle on when notify is true.
    bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, notify);
    allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; }))
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Empty references are swept out along with the toggle.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle* keep, bool notify) {
    for (Toggle* t : ActiveToggles())
        if (t != keep) {
            // Written directly rather than through Set, so the allowSwitchOff check does not apply
            // and the group is not entered again.
            t->isOn_ = false;
            if (t->graphic) t->graphic->SetEnabled(false);
            if (notify) t->onValueChanged.Invoke(false);
        }
}

}  // namespace engine
