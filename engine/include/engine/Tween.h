// Tweens: values that move to an end value over time, with an ease, a delay, loops and callbacks.
//
//   Tween fade = Tweens::Fade(group, 0, 0.5f).SetDelay(3).OnComplete([] { ... });
//   Tween spin = Tweens::To(0, 360, 0.4f, [ball](int a) { ... }).SetTarget(ball).SetLoops(-1);
//   spin.Kill();
//
// Tweens advance once per frame, after routines and before late updates, by scaled time unless
// SetUpdate(TweenTime::Real) makes them follow real time. Time counts from the frame in which a tween was made;
// its start value is read when its delay has passed. A tween dies quietly (no callbacks) once its
// target object is destroyed; the tweens made for a component or object target it already.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuint, OutQuint, InOutQuint };
// The clock a tween follows: scaled game time, or real time whatever the time scale.
enum class TweenTime { Scaled, Real };
// How a killed tween ends: where it is, or completed (end value set, OnComplete called).
enum class TweenEnd { Stopped, Completed };
// How a looping tween goes on: each loop again from its start value, or on from where the last one
// ended (every loop adds the same change again).
enum class LoopType { Restart, Incremental };

namespace detail {
struct TweenState;
}

// A handle to a running tween; it does nothing once the tween has ended or been killed.
class Tween {
public:
    Tween() = default;

    // --- settings, made right after the tween is created
    Tween& SetEase(Ease ease);  // OutQuad unless set
    Tween& SetDelay(float seconds);
    // Runs the tween this many times, each time again from its start value; -1 runs it for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // How fast the tween plays against its clock (1 as made; 0 holds it where it is). May change
    // while it runs: the time played so far is kept.
    Tween& SetTimeScale(float scale);
    Tween& SetUpdate(TweenTime time);
    // Ties the tween to an object: once the object is destroyed the tween dies quietly.
    Tween& SetTarget(Object* target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // --- control
    void Kill(TweenEnd end = TweenEnd::Stopped);
    // Sets the end value, calls OnComplete and ends the tween.
    void Complete() { Kill(TweenEnd::Completed); }
    bool IsActive() const;

private:
    friend class Tweens;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TweenState> Lock() const;
    std::weak_ptr<detail::TweenState> state_;
};

class Tweens {
public:
    // --- values, handed to the setter at every step (integers rounded to the nearest)
    static Tween To(float from, float to, float duration, std::function<void(float)> setter);
    static Tween To(int from, int to, float duration, std::function<void(int)> setter);

    // --- objects: from their current value to the given one
    static Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform* rect, float to, float duration);
    static Tween Move(Transform* transform, Vector3 to, float duration);   // world position
    static Tween Scale(Transform* transform, Vector3 to, float duration);  // local scale
    static Tween Fade(CanvasGroup* group, float to, float duration);
    static Tween Fade(Graphic* graphic, float to, float duration);  // the colour's alpha
    static Tween Tint(Graphic* graphic, Color to, float duration);
    // Shakes the local scale out by punch and back to where it was: vibrato × duration swings (at
    // least 2), each weaker than the last; the ones against the punch reach elasticity (0..1) of
    // its strength. Linear unless eased otherwise.
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity);

    // Where an ease puts the fraction t of the way (0..1).
    static float Evaluate(Ease ease, float t);

    // Ends every tween of the target.
    static void Kill(const Object* target, TweenEnd end = TweenEnd::Stopped);
    // Whether a tween of the target is running.
    static bool IsTweening(const Object* target);
    // Whether any tween has not ended yet (endless ones included).
    static bool AnyRunning();
    // Puts every running tween at its end value and ends it, without its OnComplete.
    static void CompleteAllSilently();

private:
    friend class Engine;
    static Tween Add(std::function<void()> begin, std::function<void(float)> apply, float duration);
    static void Step();   // once per frame
    static void Clear();  // drops every tween without callbacks
};

}  // namespace engine
