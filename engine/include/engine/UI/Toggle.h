// An on/off control; toggles in a ToggleGroup act as one choice.
#pragma once

#include "engine/Event.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PointerEvents.h"
#include "engine/UI/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IClickHandler {
public:
    ENGINE_COMPONENT(Toggle)
    void SerializeFields(FieldVisitor& v) override;

    // Shown while the toggle is on (a check mark or a highlight).
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Sets the state and tells the listeners when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state without telling anyone.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEvent& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on; with allowSwitchOff false a click cannot switch the last one off.
class ToggleGroup : public Behaviour {
public:
    ENGINE_COMPONENT(ToggleGroup)
    void SerializeFields(FieldVisitor& v) override;

    bool allowSwitchOff = false;

    // The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void TurnOthersOff(Toggle* keep, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
