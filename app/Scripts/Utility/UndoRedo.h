// An undo history of steps whose changes the caller has already applied. An undo takes back the
// newest step and every non-keyframe step below it; a redo replays steps up to and including one
// keyframe. Step actions must record no step of their own.
#pragma once

#include <memory>
#include <vector>

#include "Utility/IStep.h"

class UndoRedo {
public:
    // Records an applied step; a non-keyframe step on an empty history is dropped. Any accepted
    // step ends the redo chain.
    void AddStep(std::unique_ptr<IStep> step);
    void StepRollback();
    void StepForward();
    int HistoryCount() const { return static_cast<int>(_history.size()); }
    int ForwardCount() const { return static_cast<int>(_forward.size()); }
    // Drops every step without calling any of them.
    void Clear();

private:
    std::vector<std::unique_ptr<IStep>> _history;  // newest last
    std::vector<std::unique_ptr<IStep>> _forward;  // next to redo last
};
