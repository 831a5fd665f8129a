/*
 * Moves each step between two stacks, so it is owned by one of them except while its action runs.
 */
#include "Utility/UndoRedo.h"

#include <utility>

void UndoRedo::AddStep(std::unique_ptr<IStep> step) {
    if (_history.empty() && !step->Keyframe()) return;
    _history.push_back(std::move(step));
    _forward.clear();
}

void UndoRedo::StepRollback() {
    while (!_history.empty()) {
        std::unique_ptr<IStep> step = std::move(_history.back());
        _history.pop_back();
        step->Rollback();
        _forward.push_back(std::move(step));
        // Looks at the step now on top: with K1, a, K2, b (K for keyframes), one undo takes back
        // b, the next K2 and a.
        if (!_history.empty() && _history.back()->Keyframe()) return;
    }
}

void UndoRedo::StepForward() {
    while (!_forward.empty()) {
        std::unique_ptr<IStep> step = std::move(_forward.back());
        _forward.pop_back();
        step->Forward();
        const bool keyframe = step->Keyframe();
        _history.push_back(std::move(step));
        if (keyframe) return;
    }
}

void UndoRedo::Clear() {
    _forward.clear();
    _history.clear();
}
