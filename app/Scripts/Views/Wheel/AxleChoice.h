// The front and rear axle toggles of a running-gear screen: exactly one is on, and switching one on
// records a keyframe whose undo switches the other one on again. Switches made by undo and redo
// record nothing.
#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/UI/Toggle.h"

class AxleChoice {
public:
    // Wires both toggles to record their switches.
    void Wire(engine::Toggle* front, engine::Toggle* rear);

private:
    struct State {
        engine::Ref<engine::Toggle> front;
        engine::Ref<engine::Toggle> rear;
        bool undoRedoStep = false;
    };
    static void Record(const std::shared_ptr<State>& state, bool front);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
