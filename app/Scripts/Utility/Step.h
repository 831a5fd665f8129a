// Undo steps over one value (Step<T>) or a pair of values (Step<T1, T2>).
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "Utility/IStep.h"

template <class... T>
class Step;

template <class T>
class Step<T> final : public IStep {
public:
    using Action = std::function<void(const T&)>;

    // One action both ways: Forward applies `destination`, Rollback applies `source`. A callable
    // second argument selects the form below (a captureless lambda would otherwise pass for a bool).
    template <class D = T>
    requires std::constructible_from<T, D&&> &&
        (!std::invocable<D&, const T&>)Step(T source, D&& destination, Action action, bool keyframe)
        : source(std::move(source)),
          destination(std::forward<D>(destination)),
          forward(action),
          rollback(std::move(action)),
          keyframe(keyframe) {}
    // One value both ways: Forward calls `forward` with it, Rollback calls `rollback` with it.
    Step(T value, Action forward, Action rollback, bool keyframe)
        : source(value),
          destination(std::move(value)),
          forward(std::move(forward)),
          rollback(std::move(rollback)),
          keyframe(keyframe) {}

    bool Keyframe() const override { return keyframe; }
    void Rollback() override { rollback(source); }
    void Forward() override { forward(destination); }

private:
    T source;
    T destination;
    Action forward;
    Action rollback;
    bool keyframe;
};

template <class T1, class T2>
class Step<T1, T2> final : public IStep {
public:
    using Action = std::function<void(const T1&, const T2&)>;

    // One action both ways; both sources come first, then both destinations.
    Step(T1 source1, T2 source2, T1 destination1, T2 destination2, Action action, bool keyframe)
        : source1(std::move(source1)),
          destination1(std::move(destination1)),
          source2(std::move(source2)),
          destination2(std::move(destination2)),
          forward(action),
          rollback(std::move(action)),
          keyframe(keyframe) {}
    // One pair of values both ways.
    Step(T1 value1, T2 value2, Action forward, Action rollback, bool keyframe)
        : source1(value1),
          destination1(std::move(value1)),
          source2(value2),
          destination2(std::move(value2)),
          forward(std::move(forward)),
          rollback(std::move(rollback)),
          keyframe(keyframe) {}

    bool Keyframe() const override { return keyframe; }
    void Rollback() override { rollback(source1, source2); }
    void Forward() override { forward(destination1, destination2); }

private:
    T1 source1;
    T1 destination1;
    T2 source2;
    T2 destination2;
    Action forward;
    Action rollback;
    bool keyframe;
};
