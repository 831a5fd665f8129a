/*
 * Samples a smooth curve through the nodes by cubic interpolation and hands the points to a line
 * renderer.
 */
#include "Helper/DrawLineHelper.h"

#include <algorithm>
#include <vector>

using engine::Vector3;

void DrawLineHelper::UpdateLineRenderer(engine::LineRenderer& line, std::span<const Vector3> nodes, float part) {
    std::vector<Vector3> positions;
    const int last = static_cast<int>(nodes.size()) - 1;
    // Clamping the index repeats an end node: node(-1) gives node 0, and node(last + 1) gives the
    // last.
    auto node = [&](int index) { return nodes[static_cast<size_t>(LimitRangeInt(index, last, 0))]; };
    // With part 2.5, k runs over 1 and 2, so t is 0.4 and 0.8; three nodes then give four
    // positions.
    if (part >= 1)
        for (int i = 0; i < last; ++i)
            for (int k = 1; static_cast<float>(k) <= part; ++k)
                positions.push_back(
                    CatmullRomPoint(node(i - 1), node(i), node(i + 1), node(i + 2), static_cast<float>(k) / part));
    line.SetPositionCount(static_cast<int>(positions.size()));
    line.SetPositions(positions);
}

Vector3 DrawLineHelper::CatmullRomPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

int DrawLineHelper::LimitRangeInt(int t, int max, int /*min*/) {
    if (t < 0 || max < 1) return 0;
    return std::min(t, max);
}
