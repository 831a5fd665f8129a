// The list transitions (fades, slides) a screen started last, for the rule of its animated lists: a
// tap that changes the list level while one runs completes them all at once and does nothing else.
#pragma once

#include <vector>

#include "engine/Tween.h"

class Transitions {
public:
    // Keeps the tween among the running transitions and hands it back for its settings.
    engine::Tween& Add(engine::Tween tween) { return running_.emplace_back(std::move(tween)); }
    // True when none runs; otherwise puts every one at its end (its completion action runs, so that
    // what it was to hide or destroy goes) and is false.
    bool Settled() {
        bool any = false;
        for (const engine::Tween& tween : running_) any = any || tween.IsActive();
        std::vector<engine::Tween> ending = std::move(running_);
        running_.clear();
        if (any)
            for (engine::Tween& tween : ending) tween.Complete();
        return !any;
    }

private:
    std::vector<engine::Tween> running_;
};
