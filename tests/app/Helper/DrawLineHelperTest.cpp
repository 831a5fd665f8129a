/*
 * Runs line renderers through DrawLineHelper::UpdateLineRenderer and compares the point count and
 * chosen positions with values worked out by hand. The table covers empty and short node lists, a
 * fractional sample count and a bent path. A second test calls the curve and the index clamp
 * directly, without a renderer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Helper/DrawLineHelper.h"
#include "engine/SceneObject.h"
#include "support/EngineFixture.h"

using engine::Vector3;

namespace {

class DrawLineHelperTest : public testing_support::EngineFixture {};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST_F(DrawLineHelperTest, SamplesEachSegmentFromItsFirstStepToItsEnd) {
    const std::vector<Vector3> two{{0, 0, 0}, {3, 0, 0}};
    const std::vector<Vector3> bend{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    const struct {
        const char* what;
        std::vector<Vector3> nodes;
        float part;
        int count;
        std::vector<std::pair<int, Vector3>> points;  // index, position
    } cases[] = {
        {"no nodes", {}, 30, 0, {}},
        {"one node", {{1, 2, 3}}, 30, 0, {}},
        {"fewer than one sample a segment", two, 0.5f, 0, {}},
        // Neighbours clamped to the ends: p0 = p1 = 0 and p2 = p3 = 3, so x(t) = (3t + 9t² - 6t³) / 2.
        {"two nodes, 30 samples ending on the second", two, 30, 30, {{29, {3, 0, 0}}, {14, {1.5f, 0, 0}}}},
        {"2.5 samples a segment: at 0.4 and 0.8", two, 2.5f, 2, {{0, {1.128f, 0, 0}}, {1, {2.544f, 0, 0}}}},
        {"the inner nodes are passed through", bend, 2, 6, {{1, {1, 1, 0}}, {3, {2, 0, 0}}, {5, {3, 1, 0}}}},
    };
    for (const auto& c : cases) {
        auto* line = engine::SceneObject::Create("Line")->Add<engine::LineRenderer>();
        // Starting from five points gives the zero-count rows their meaning: a helper that
        // returned early without resetting the renderer would leave 5.
        line->SetPositionCount(5);
        DrawLineHelper::UpdateLineRenderer(*line, c.nodes, c.part);
        // A wrong count ends the test here, before GetPosition is given an index past the end.
        ASSERT_EQ(line->PositionCount(), c.count) << c.what;
        for (const auto& [index, point] : c.points) ExpectNear(line->GetPosition(index), point, c.what);
    }
}

TEST_F(DrawLineHelperTest, TheCurveAndTheIndexClampFollowTheirFormulas) {
    const Vector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{1, 1, 0}, p3{0, 1, 2};
    ExpectNear(DrawLineHelper::CatmullRomPoint(p0, p1, p2, p3, 0), p1, "t 0");
    ExpectNear(DrawLineHelper::CatmullRomPoint(p0, p1, p2, p3, 1), p2, "t 1");
    // At t = 0.5 the curve is (-p0 + 9·p1 + 9·p2 - p3) / 16, so x = 18/16, y = (9 - 1)/16 and z =
    // -2/16.
    ExpectNear(DrawLineHelper::CatmullRomPoint(p0, p1, p2, p3, 0.5f), {1.125f, 0.5f, -0.125f}, "t 0.5");
    // Both bounds are inclusive: 7 with max 5 gives 5, and -1 gives 0. The third argument, 99,
    // lies above both max values, so it would show up if it were returned.
    const struct { int t, max, expected; } clamps[] = {{-1, 5, 0}, {3, 0, 0}, {3, 5, 3}, {7, 5, 5}, {5, 5, 5}};
    for (const auto& c : clamps)
        EXPECT_EQ(DrawLineHelper::LimitRangeInt(c.t, c.max, 99), c.expected) << c.t << " " << c.max;
}

}  // namespace
