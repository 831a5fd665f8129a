// The fades and slides a list screen started last. A tap that would start new ones while these run
// finishes them at once instead and is dropped.
#pragma once

#include <vector>

#include "engine/Tween.h"

class ListTransitions {
public:
    // True when none was running; otherwise every one is completed now and the tap is to be dropped.
    bool Settled();
    engine::Tween& Add(engine::Tween tween) { return tweens_.emplace_back(std::move(tween)); }

private:
    std::vector<engine::Tween> tweens_;
};
