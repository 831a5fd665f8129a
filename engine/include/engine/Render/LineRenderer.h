// A strip through a list of positions, in world space. It holds the positions; drawing the strip
// (width curve, scrolling texture) comes with the first view that shows one.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace engine {

class LineRenderer final : public Behaviour {
public:
    ENGINE_COMPONENT(LineRenderer)

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // New count: positions added are at the origin, the rest are kept.
    void SetPositionCount(int count) { positions_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
    Vector3 GetPosition(int index) const { return positions_.at(static_cast<size_t>(index)); }
    // Sets the first positions, as many as fit the count.
    void SetPositions(std::span<const Vector3> positions) {
        std::copy_n(positions.begin(), std::min(positions.size(), positions_.size()), positions_.begin());
    }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
