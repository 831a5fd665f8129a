#include "Views/Wheel/AxleChoice.h"

#include "Utility/Step.h"
#include "Views/Customize/ToolsView.h"

using namespace engine;

void AxleChoice::Wire(Toggle* front, Toggle* rear) {
    state_->front = front;
    state_->rear = rear;
    for (auto [toggle, isFront] : {std::pair{front, true}, std::pair{rear, false}}) {
        if (!toggle) continue;
        toggle->onValueChanged.Subscribe([state = state_, isFront](bool on) {
            if (on) Record(state, isFront);
        });
    }
}

void AxleChoice::Record(const std::shared_ptr<State>& state, bool front) {
    ToolsView* tools = ToolsView::Instance();
    if (state->undoRedoStep || !tools) return;
    tools->AddStep(std::make_unique<Step<bool>>(
        false, true,
        [state, front](const bool& v) {
            state->undoRedoStep = true;
            const bool frontOn = front ? v : !v;
            if (state->front) state->front->SetIsOn(frontOn);
            if (state->rear) state->rear->SetIsOn(!frontOn);
            state->undoRedoStep = false;
        },
        true));
}
