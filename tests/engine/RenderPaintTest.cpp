/*
 * Paints one side of a car-paint quad, undoes it, and reads pixels at each step to check that the
 * picture follows. Sampling ticks the engine first, so it sees the latest paint.
 */
#include <gtest/gtest.h>

#include "RenderOffscreenFixture.h"
#include "engine/Paint/Paintable.h"

namespace {

using namespace render_test;

// Free-hand paint shows on car paint where it was painted, and each change of it is drawn.
TEST_F(RenderOffscreenTest, CarPaintShowsItsFreeHandPaintAndEachChangeOfIt) {
    MakeCamera({0, 0, -6});
    MakeLight();
    auto white = MakeMaterial("CarPaint", Color::White());
    white->SetFloat("_Metallic", 0);
    SceneObject* part = MakeObject(Quad({2, 2}), {white});
    auto* paintable = part->Add<Paintable>();
    paintable->Activate({.slot = "_PaintTex", .width = 64, .height = 64});

    auto sample = [this](int x) {
        Engine::Tick();
        return Frame().GetPixel(x, kHeight / 2);
    };
    const Color left = sample(130), right = sample(190);
    EXPECT_NEAR(left.r, left.g, 0.02f) << "nothing painted yet";

    // Stored before painting, as this is the state the undo returns to.
    paintable->StoreState();
    // At 56 pixels a unit, x 130 is 0.54 left of centre, inside the brush; x 190 is outside.
    paintable->Paint({.center = {-0.6f, 0, 0}, .radius = 0.5f, .color = Color::Red()});
    const Color painted = sample(130);
    EXPECT_GT(painted.r, 2 * painted.g) << "the painted side shows red";
    EXPECT_NEAR(sample(190).g, right.g, 0.02f) << "the other side is as it was";

    PaintHistory::Undo();
    EXPECT_NEAR(sample(130).g, left.g, 0.02f) << "the undone paint is drawn away, not skipped as an unchanged frame";
}

}  // namespace
