/*
 * Animates values over time. Every tween is a state in one shared list, which owns it, while a
 * Tween handle only locks it and does nothing once the tween has ended. Step advances the states
 * and then removes the ended ones, so it relies on the frame clock having been moved on first.
 * Progress is computed from the time since the tween was made, not by adding up deltas, and the
 * start value of an object tween is read when its delay is over.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"

namespace engine {

namespace detail {
// begun and ended go from false to true and never back. An ended state is skipped everywhere but
// stays in the list until Step sweeps it out or Clear empties the list.
struct TweenState {
    std::function<void()> begin;       // reads the start value once the delay has passed
    std::function<void(float)> apply;  // sets the value at an eased fraction
    std::function<void()> onUpdate, onComplete;
    Ref<Object> target;
    // Tells a tween that never had a target from one whose target is gone, as the reference is
    // empty in both cases.
    bool hasTarget = false;
    Ease ease = Ease::OutQuad;
    int64_t durationMicros = 0, delayMicros = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    int64_t madeScaled = 0, madeReal = 0;  // clock readings when the tween was made
    // The time scale and where it last changed: the clock's time since the tween was made and the
    // tween's own time played by then.
    double timeScale = 1;
    int64_t scaleSetAt = 0, playedAtScaleSet = 0;
    bool begun = false, ended = false;
};
}  // namespace detail

using detail::TweenState;

namespace {

std::vector<std::shared_ptr<TweenState>>& All() {
    static std::vector<std::shared_ptr<TweenState>> tweens;
    return tweens;
}

// Zero, negative and NaN seconds all become 0.
int64_t ToMicros(float seconds) { return seconds > 0 ? static_cast<int64_t>(std::llround(double{seconds} * 1e6)) : 0; }

bool TargetGone(const TweenState& s) { return s.hasTarget && !s.target; }

void Begin(TweenState& s) {
    if (s.begun) return;
    s.begun = true;
    if (s.begin) s.begin();
}

// Sets the end value and calls back; the tween has ended before its callbacks run.
void Finish(TweenState& s) {
    // Set first, so a callback that kills this tween finds it already ended and cannot finish it a
    // second time.
    s.ended = true;
    if (TargetGone(s)) return;
    // A tween completed during its delay has not read its start value yet, and apply interpolates
    // from it.
    Begin(s);
    s.apply(1);
    if (s.onUpdate) s.onUpdate();
    if (s.onComplete) s.onComplete();
}

void End(TweenState& s, bool complete) {
    if (complete)
        Finish(s);
    else
        s.ended = true;
}

int64_t Elapsed(const TweenState& s) {
    return s.realTime ? Time::UnscaledMicros() - s.madeReal : Time::TimeMicros() - s.madeScaled;
}

// The tween's own time since it was made, by its time scale.
int64_t Played(const TweenState& s) {
    if (s.timeScale == 1) return s.playedAtScaleSet + (Elapsed(s) - s.scaleSetAt);
    return s.playedAtScaleSet + static_cast<int64_t>(std::llround(static_cast<double>(Elapsed(s) - s.scaleSetAt) *
                                                                  s.timeScale));
}

void Advance(TweenState& s) {
    if (TargetGone(s)) {
        s.ended = true;
        return;
    }
    // The tween's time scale covers the delay too: at scale 2 a delay of one second is over in
    // half a second.
    const int64_t played = Played(s) - s.delayMicros;
    if (played < 0) return;
    Begin(s);
    // A duration of 0 finishes here whatever the loop count, which also keeps it from the division
    // below. Negative loops never meet the second condition and run until killed.
    if (s.durationMicros <= 0 || (s.loops >= 0 && played >= s.durationMicros * s.loops)) {
        Finish(s);
        return;
    }
    // With a duration of 1000000 and 2500000 played, t is 0.5. A linear tween from 10 to 20 then
    // gives 15 when restarting, or 35 when incremental, where loopsDone is 2.
    const float t =
        static_cast<float>(static_cast<double>(played % s.durationMicros) / static_cast<double>(s.durationMicros));
    // Incremental loops count the loops gone by from the time played, however many passed in one frame.
    const float loopsDone =
        s.loopType == LoopType::Incremental ? static_cast<float>(played / s.durationMicros) : 0.0f;
    s.apply(loopsDone + Tweens::Evaluate(s.ease, t));
    // Called after apply, so the callback sees this frame's value.
    if (s.onUpdate) s.onUpdate();
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A property tween: the start value is read by get when the tween begins; set receives the value.
struct PropertySteps {
    std::function<void()> begin;
    std::function<void(float)> apply;
};
template <class T, class Get, class Set>
PropertySteps Between(Get get, Set set, T to) {
    // begin and apply are separate functions, and copying them must not part them, so the start
    // value sits in a shared cell that one fills and the other reads.
    auto from = std::make_shared<T>();
    return {[get, from] { *from = get(); }, [set, from, to](float eased) { set(Lerp(*from, to, eased)); }};
}

}  // namespace

// --- Tween

std::shared_ptr<TweenState> Tween::Lock() const {
    auto state = state_.lock();
    // An ended state can still be in the list, so a successful lock alone does not mean the tween
    // is running.
    return state && !state->ended ? state : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto s = Lock()) s->delayMicros = ToMicros(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Lock()) {
        s->loops = loops < 0 ? -1 : loops;
        s->loopType = type;
    }
    return *this;
}

// Banks the time played so far at the old scale and starts a new stretch at the new one, so the
// value does not jump. Two seconds at scale 1 followed by two at 0.5 count as 2 + 1 = 3 seconds. A
// scale of 0, or a negative one, pauses the tween.
Tween& Tween::SetTimeScale(float scale) {
    if (auto s = Lock()) {
        // Must come first, as Played still needs the old scaleSetAt and timeScale.
        s->playedAtScaleSet = Played(*s);
        s->scaleSetAt = Elapsed(*s);
        s->timeScale = std::max(0.0f, scale);
    }
    return *this;
}

Tween& Tween::SetUpdate(TweenTime time) {
    if (auto s = Lock()) s->realTime = time == TweenTime::Real;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto s = Lock()) {
        s->target = Ref<Object>(target);
        s->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Lock()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Lock()) s->onComplete = std::move(callback);
    return *this;
}

// Completed jumps to the end value and runs the callbacks; otherwise the value stays where it is
// and no callback runs.
void Tween::Kill(TweenEnd end) {
    if (auto s = Lock()) End(*s, end == TweenEnd::Completed);
}

bool Tween::IsActive() const { return Lock() != nullptr; }

// --- Tweens

Tween Tweens::Add(std::function<void()> begin, std::function<void(float)> apply, float duration) {
    auto state = std::make_shared<TweenState>();
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    state->durationMicros = ToMicros(duration);
    // Both clocks are noted because SetUpdate may choose between them only after the tween is
    // made.
    state->madeScaled = Time::TimeMicros();
    state->madeReal = Time::UnscaledMicros();
    All().push_back(state);
    return Tween(state);
}

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(
        nullptr, [from, to, setter = std::move(setter)](float eased) { setter(Lerp(from, to, eased)); }, duration);
}

Tween Tweens::To(int from, int to, float duration, std::function<void(int)> setter) {
    return Add(
        nullptr,
        [from, to, setter = std::move(setter)](float eased) {
            // The difference is taken in double, so distant ints cannot overflow, and the result
            // is rounded to the nearest: from 0 to 5 at 0.5 gives 2.5, set as 3.
            setter(static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * eased)));
        },
        duration);
}

// Object tweens target their object, so a missing one ends them at once.
Tween Tweens::AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    // Captured as a Ref and also set as the target below, so once the rect is gone the tween ends
    // before either step would use it.
    Ref<RectTransform> r(rect);
    auto steps = Between([r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(rect);
}

Tween Tweens::AnchorPosX(RectTransform* rect, float to, float duration) {
    Ref<RectTransform> r(rect);
    auto steps = Between([r] { return r->AnchoredPosition().x; },
                         [r](float x) {
                             // y is read anew at each step, so other code can move the rect
                             // vertically while this tween runs.
                             r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                         },
                         to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(rect);
}

Tween Tweens::Move(Transform* transform, Vector3 to, float duration) {
    Ref<Transform> t(transform);
    auto steps = Between([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(transform);
}

Tween Tweens::Scale(Transform* transform, Vector3 to, float duration) {
    Ref<Transform> t(transform);
    auto steps = Between([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(transform);
}

Tween Tweens::Fade(CanvasGroup* group, float to, float duration) {
    Ref<CanvasGroup> g(group);
    auto steps = Between([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(group);
}

Tween Tweens::Fade(Graphic* graphic, float to, float duration) {
    Ref<Graphic> g(graphic);
    auto steps = Between([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(graphic);
}

Tween Tweens::Tint(Graphic* graphic, Color to, float duration) {
    Ref<Graphic> g(graphic);
    // Writes alpha along with the colour, so a Tint and a Fade running on one graphic overwrite
    // each other's alpha.
    auto steps = Between([g] { return g->color; }, [g](Color c) { g->color = c; }, to);
    return Add(std::move(steps.begin), std::move(steps.apply), duration).SetTarget(graphic);
}

Tween Tweens::PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The offsets from the start scale at equal steps: out by punch, then alternately back and out,
    // each swing weaker, and home at the end.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> offsets{Vector3::Zero()};
    // With vibrato 4, duration 1 and elasticity 0.5 there are 4 swings, and the offsets are 0, 1,
    // -0.375, 0.5 and 0 times punch: the strengths are 1, 0.75 and 0.5, and the backward swing is
    // halved.
    for (int k = 1; k < swings; ++k) {
        const float strength = 1 - static_cast<float>(k - 1) / static_cast<float>(swings);
        offsets.push_back(k % 2 == 1 ? punch * strength : punch * (-back * strength));
    }
    offsets.push_back(Vector3::Zero());

    Ref<Transform> t(transform);
    auto from = std::make_shared<Vector3>();
    return Add([t, from] { *from = t->LocalScale(); },
               [t, from, offsets = std::move(offsets)](float eased) {
                   const float at = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets.size() - 1);
                   // At the very end at equals the last index; holding k one below it keeps
                   // offsets[k + 1] in range and reaches the final zero with a fraction of 1.
                   const size_t k = std::min(static_cast<size_t>(at), offsets.size() - 2);
                   t->SetLocalScale(*from + Lerp(offsets[k], offsets[k + 1], at - static_cast<float>(k)));
               },
               duration)
        .SetTarget(transform)
        .SetEase(Ease::Linear);
}

// Every curve starts at 0 and ends at 1. The in-out ones join two mirrored halves at 0.5: inOut(2)
// gives 0.125 at 0.25 and 0.875 at 0.75.
float Tweens::Evaluate(Ease ease, float t) {
    auto in = [t](int power) { return std::pow(t, static_cast<float>(power)); };
    auto out = [t](int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); };
    auto inOut = [t](int power) {
        return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                        : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
    };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return in(2);
        case Ease::OutQuad: return out(2);
        case Ease::InOutQuad: return inOut(2);
        case Ease::InCubic: return in(3);
        case Ease::OutCubic: return out(3);
        case Ease::InOutCubic: return inOut(3);
        case Ease::InQuint: return in(5);
        case Ease::OutQuint: return out(5);
        case Ease::InOutQuint: return inOut(5);
    }
    return t;
}

void Tweens::Kill(const Object* target, TweenEnd end) {
    if (!target) return;
    // Works on a copy, because completion callbacks may add tweens and so reallocate the list; the
    // copied pointers also keep the states alive.
    for (const auto& state : std::vector(All())) {
        if (!state->ended && state->hasTarget && state->target.Get() == target) End(*state, end == TweenEnd::Completed);
    }
}

// A tween still waiting out its delay counts too.
bool Tweens::IsTweening(const Object* target) {
    return target && std::ranges::any_of(All(), [target](const auto& state) {
               return !state->ended && state->hasTarget && state->target.Get() == target;
           });
}

void Tweens::Step() {
    // Tweens made by callbacks during this pass wait for the next frame.
    auto& all = All();
    const size_t count = all.size();
    // Goes by index because callbacks can grow the list and invalidate iterators, and checks the
    // size again in case one clears it.
    for (size_t i = 0; i < count && i < all.size(); ++i) {
        // This copy keeps the state alive through Advance even if a callback empties the list.
        std::shared_ptr<TweenState> state = all[i];
        if (!state->ended) Advance(*state);
    }
    // Removal waits until the pass is over, so the indexes above do not shift.
    std::erase_if(all, [](const auto& s) { return s->ended; });
}

// Paused, delayed and endless tweens count as running; those whose target is gone do not, even
// before Step has ended them.
bool Tweens::AnyRunning() {
    return std::any_of(All().begin(), All().end(), [](const auto& s) { return !s->ended && !TargetGone(*s); });
}

// Puts every live tween, endless ones included, at its end value without onUpdate or onComplete.
// The setters still run and may make new tweens, hence the copy; those new ones are left running.
void Tweens::CompleteAllSilently() {
    for (const auto& state : std::vector(All())) {
        if (state->ended) continue;
        state->ended = true;
        if (TargetGone(*state)) continue;
        Begin(*state);
        state->apply(1);
    }
}

// Drops the tweens where they are, with no end values or callbacks.
void Tweens::Clear() { All().clear(); }

}  // namespace engine
