// The Tab key moves the keyboard focus down: to the control below the selected one, or, when
// nothing is selected or nothing lies below, to the first text input field.
#pragma once

#include "engine/UI/EventSystem.h"

class InputNavigation : public engine::Behaviour {
public:
    ENGINE_COMPONENT(InputNavigation)

protected:
    void Start() override { system = engine::EventSystem::Current(); }
    void Update() override;

private:
    engine::Ref<engine::EventSystem> system;
};
