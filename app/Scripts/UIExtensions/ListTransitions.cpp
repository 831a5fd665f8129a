#include "UIExtensions/ListTransitions.h"

#include <algorithm>

bool ListTransitions::Settled() {
    const bool running =
        std::any_of(tweens_.begin(), tweens_.end(), [](const engine::Tween& t) { return t.IsActive(); });
    // Moved out first, so a tween added while these complete goes into the emptied list and does
    // not disturb the loop.
    std::vector<engine::Tween> ending = std::move(tweens_);
    tweens_.clear();
    if (running)
        for (engine::Tween& t : ending) t.Complete();
    return !running;
}
