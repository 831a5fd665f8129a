// A smooth line through a few node points: uniform Catmull-Rom segments sampled into a line
// renderer's positions (the airflow lines around the car body).
#pragma once

#include <span>

#include "engine/Math.h"
#include "engine/Render/LineRenderer.h"

class DrawLineHelper {
public:
    DrawLineHelper() = delete;

    // Replaces the renderer's positions with floor(part) samples per segment, at t = 1/part, 2/part,
    // ... of each; the first and last segments reuse the end nodes as their outer neighbours. Fewer
    // than two nodes, or part below 1, give no positions.
    static void UpdateLineRenderer(engine::LineRenderer& line, std::span<const engine::Vector3> nodes, float part);
    // The point between p1 (t = 0) and p2 (t = 1).
    static engine::Vector3 CatmullRomPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                           engine::Vector3 p3, float t);
    // 0 when t is negative or max below 1, else the smaller of t and max; min is not used.
    static int LimitRangeInt(int t, int max, int min);
};
