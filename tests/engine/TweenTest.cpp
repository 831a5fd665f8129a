/*
 * Plays tweens on a clock that advances 0.02 s a frame, so the value after a given time can be
 * worked out by hand. Most tests start a tween, run frames for a while with RunFor and compare the
 * target or a captured variable with that value. Together they cover easing, delays, loops, time
 * scales, the ways a tween ends, and what happens when its target or the engine state goes away.
 * Linear easing is set where a value in mid-course is checked against a simple proportion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetClock(std::make_unique<SteppedClock>(0.02));
        Engine::Tick();  // the first frame has no delta; start from a running clock
    }
    // Runs frames until the scaled clock has advanced by seconds from now.
    static void RunFor(float seconds) {
        // Rounded to whole microseconds: 0.06f lies just below 0.06 and plain truncation would
        // give 59999.
        const int64_t until = Time::TimeMicros() + static_cast<int64_t>(seconds * 1e6 + 0.5);
        ASSERT_TRUE(Engine::RunUntil([until] { return Time::TimeMicros() >= until; }, 100000));
    }
    static RectTransform* MakeRect() {
        return static_cast<RectTransform*>(SceneObject::Create("Rect", nullptr, true)->GetTransform());
    }
};

TEST_F(TweenTest, EasesPlaceTheFraction) {
    // The in-out curves are two mirrored halves. InOutQuad gives 2 × 0.25² = 0.125 at 0.25 and 1 -
    // 0.125 = 0.875 at 0.75; InOutQuint gives 16 × 0.25⁵ = 1/64 at 0.25.
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InQuint, 0.5f, 1 / 32.0f},
        {Ease::OutQuint, 0.5f, 31 / 32.0f}, {Ease::InOutQuint, 0.25f, 1 / 64.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Tweens::Evaluate(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(Tweens::Evaluate(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(Tweens::Evaluate(c.ease, 1), 1, 1e-6f);
    }
}

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnceAtTheEnd) {
    RectTransform* rect = MakeRect();
    rect->SetAnchoredPosition({100, 0});
    float completedAt = -1;
    int completions = 0;
    Tweens::AnchorPos(rect, {300, 40}, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
        completedAt = Time::GetTime();
        ++completions;
    });
    const float start = Time::GetTime();
    // Half of 0.4 s: x is halfway from 100 to 300 and y halfway from 0 to 40.
    RunFor(0.2f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 200, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 20, 1e-3f);
    // Runs well past the end, to show that the value rests exactly on the target and the
    // completion does not repeat.
    RunFor(0.5f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{300, 40}));
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(completedAt - start, 0.4f, 1e-4f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadThen) {
    auto* group = SceneObject::Create("Group")->Add<CanvasGroup>();
    group->alpha = 1;
    Tweens::Fade(group, 0, 0.4f).SetDelay(3).SetEase(Ease::Linear);
    RunFor(2.0f);
    EXPECT_EQ(group->alpha, 1);
    group->alpha = 0.5f;  // changed while the tween waits: the fade starts from here
    // 3.2 s since the start, so 0.2 s into a fade of 0.4 s: halfway from 0.5 to 0. Had the start
    // value been read at creation, this would be 0.5.
    RunFor(1.2f);
    EXPECT_NEAR(group->alpha, 0.25f, 1e-3f);
    RunFor(0.5f);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
    std::vector<int> seen;
    int completions = 0;
    Tweens::To(0, 100, 0.1f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] {
        ++completions;
    });
    RunFor(0.3f);
    EXPECT_EQ(completions, 1);
    // Five frames make a loop. The frame that falls on the boundary between the loops already
    // belongs to the second and gives 0, so 100 appears only once, at the very end.
    EXPECT_EQ(seen, (std::vector<int>{20, 40, 60, 80, 0, 20, 40, 60, 80, 100}));

    float value = 0;
    Tween forever = Tweens::To(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(-1);
    // Ten whole loops and 0.04 s of the eleventh, which is 0.4 of the way.
    RunFor(1.04f);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_NEAR(value, 0.4f, 1e-3f);
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
}

// Frames longer than a loop (0.02 s against 0.006 s) still count every loop that went by.
TEST_F(TweenTest, IncrementalLoopsGoOnFromWhereTheLastEndedHoweverLongTheFrames) {
    float value = 0;
    Tween ramp = Tweens::To(0.0f, -0.5f, 0.006f, [&](float v) { value = v; })
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    RunFor(0.6f);
    // Each loop adds -0.5 to where the last one ended, so 100 loops come to -50. The tolerance is
    // what one frame adds, 3.33 loops or about 1.67.
    EXPECT_NEAR(value, -0.5f * 0.6f / 0.006f, 0.5f * 0.02f / 0.006f) << "0.5 a loop, 100 loops";
    EXPECT_TRUE(ramp.IsActive());
    ramp.Kill();
}

TEST_F(TweenTest, TimeScaleSpeedsUpHoldsAndKeepsTheTimePlayed) {
    float value = 0;
    Tween ramp = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetTimeScale(2);
    RunFor(0.2f);
    EXPECT_NEAR(value, 0.4f, 1e-4f) << "twice as fast";
    // A scale of 0 holds the tween without ending it. The time already played is kept, so changing
    // the scale later causes no jump: 0.4, then 0.2 s at normal speed gives 0.6.
    ramp.SetTimeScale(0);
    RunFor(0.2f);
    EXPECT_NEAR(value, 0.4f, 1e-4f) << "held";
    ramp.SetTimeScale(1);
    RunFor(0.2f);
    EXPECT_NEAR(value, 0.6f, 1e-4f) << "on from where it was held";
}

TEST_F(TweenTest, KillStopsQuietlyAndKillCompletingEndsAtTheEnd) {
    auto* image = SceneObject::Create("Image", nullptr, true)->Add<Image>();
    image->color = Color::White();
    int completions = 0;
    Tween stopped = Tweens::Tint(image, Color{1, 0, 0, 0}, 1).OnComplete([&] { ++completions; });
    RunFor(0.5f);
    const Color halfway = image->color;
    stopped.Kill();
    // Longer than the half second the tween had left, so a tween still running would have changed
    // the colour and called back.
    RunFor(1);
    EXPECT_EQ(image->color, halfway);
    EXPECT_EQ(completions, 0);

    Tween completed = Tweens::Fade(image, 0.25f, 1).OnComplete([&] { ++completions; });
    // Ends the tween before a single frame has run; the value and the callback are both there as
    // soon as the call returns.
    completed.Complete();
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(completions, 1);
    completed.Kill(TweenEnd::Completed);  // already ended: nothing more
    RunFor(1);
    EXPECT_EQ(completions, 1);

    // By target: every tween of the image ends, others run on.
    float other = 0;
    Tween fade = Tweens::Fade(image, 1, 1);
    Tween tint = Tweens::Tint(image, Color::Black(), 1);
    Tweens::To(0.0f, 1.0f, 1, [&](float v) { other = v; });
    // Without an end mode, killing leaves the values where they are. No frame has run since the
    // fade to 1 was started, so alpha is still 0.25. The tween without a target is not touched and
    // reaches 1.
    Tweens::Kill(image);
    EXPECT_FALSE(fade.IsActive() || tint.IsActive());
    RunFor(1);
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, APunchSwingsOutAndBackAndEndsWhereItStarted) {
    Transform* t = SceneObject::Create("Swatch", nullptr, true)->GetTransform();
    t->SetLocalScale({2, 2, 2});
    // 10 × 0.4 s: four swings of 0.1 s, out to +0.2, back to -0.15 (elasticity 1), out to +0.1, home.
    Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.4f, 10, 1);
    EXPECT_TRUE(Tweens::IsTweening(t));
    const float expected[] = {2.2f, 2 - 0.15f, 2.1f, 2};
    for (float scale : expected) {
        RunFor(0.1f);
        EXPECT_NEAR(t->LocalScale().x, scale, 1e-3f);
    }
    // One frame beyond the 0.4 s, after which the punch no longer counts as running and the scale
    // is exactly the one it started from.
    RunFor(0.02f);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));

    // Completing a punch that is still running puts the scale back at once.
    Tweens::PunchScale(t, {1, 1, 1}, 0.25f, 10, 1);
    RunFor(0.06f);
    EXPECT_GT(t->LocalScale().x, 2.1f);
    // The end of a punch is its starting scale, not the scale plus the punch, so completing it
    // gives 2 and not 3.
    Tweens::Kill(t, TweenEnd::Completed);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, CompletingAllSilentlyPutsEveryTweenAtItsEndWithoutItsCallback) {
    EXPECT_FALSE(Tweens::AnyRunning());
    auto* image = SceneObject::Create("Image", nullptr, true)->Add<Image>();
    image->color = Color::White();
    int completions = 0;
    float endless = 0;
    Tweens::Fade(image, 0.25f, 1).OnComplete([&] { ++completions; });
    Tweens::To(0.0f, 2.0f, 0.5f, [&](float v) { endless = v; }).SetLoops(-1);
    RunFor(0.1f);
    EXPECT_TRUE(Tweens::AnyRunning());
    Tweens::CompleteAllSilently();
    EXPECT_FALSE(Tweens::AnyRunning());
    EXPECT_EQ(image->color.a, 0.25f);
    EXPECT_EQ(endless, 2) << "an endless tween ends too";
    // Outlasts both tweens' durations, to show that no callback comes late and the endless one
    // does not start over.
    RunFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(endless, 2);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCallbacks) {
    RectTransform* rect = MakeRect();
    int calls = 0;
    Tween move = Tweens::AnchorPosX(rect, 500, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // A plain value tween has no object of its own; naming a target ties its life to that object,
    // like the move above.
    Tween value = Tweens::To(0.0f, 1.0f, 1, [&](float) { ++calls; }).SetTarget(rect->GetSceneObject());
    RunFor(0.1f);
    Object::Destroy(rect->GetSceneObject());
    Engine::Tick();  // the destruction takes effect at the end of this frame
    // Cleared only now, because the tweens may still be updated during the frame in which the
    // object is destroyed.
    calls = 0;
    RunFor(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    move.Complete();  // on a dead target: nothing happens
    EXPECT_EQ(calls, 0);

    Tween targetless = Tweens::Scale(nullptr, Vector3::One(), 1);
    Engine::Tick();
    EXPECT_FALSE(targetless.IsActive());
}

TEST_F(TweenTest, IndependentUpdateFollowsRealTime) {
    float scaled = 0, real = 0;
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(TweenTime::Real);
    Time::SetTimeScale(0);
    // Counts frames instead of using RunFor, which waits for the scaled clock and would never get
    // there at a time scale of 0. Ten frames are 0.2 s of real time, 0.4 of the duration.
    for (int i = 0; i < 10; ++i) Engine::Tick();
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.4f, 1e-4f);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // The spinner pattern: a first spin, then a linear spin for ever from its completion.
    int angle = -1;
    // Declared before it is assigned, so that the completion can replace the handle by reference;
    // afterwards spin stands for the endless tween.
    Tween spin;
    spin = Tweens::To(0, 1080, 0.2f, [&](int a) { angle = a; }).SetEase(Ease::InQuad).OnComplete([&] {
        spin = Tweens::To(0, 360, 0.1f, [&](int a) { angle = a; }).SetEase(Ease::Linear).SetLoops(-1);
    });
    RunFor(0.2f);
    // The second spin starts in this frame but has not yet written an angle. Two frames later it
    // is at 0.4 × 360 = 144.
    EXPECT_EQ(angle, 1080);
    RunFor(0.04f);
    EXPECT_EQ(angle, 144);
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenTest, ResetDropsEveryTween) {
    int calls = 0;
    Tweens::To(0.0f, 1.0f, 0.5f, [&](float) { ++calls; }).OnComplete([&] { ++calls; });
    Engine::Reset();
    // A stepped clock is set again after the reset, so the 60 frames cover 1.2 s, well past the
    // tween's 0.5 s.
    Time::SetClock(std::make_unique<SteppedClock>(0.02));
    for (int i = 0; i < 60; ++i) Engine::Tick();
    EXPECT_EQ(calls, 0);
}

}  // namespace
