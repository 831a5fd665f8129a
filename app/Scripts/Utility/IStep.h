// One recorded change of an undo history: it can be taken back and applied again.
#pragma once

class IStep {
public:
    virtual ~IStep() = default;
    // True when the step ends an undo group (a real edit rather than a selection).
    virtual bool Keyframe() const = 0;
    virtual void Rollback() = 0;
    virtual void Forward() = 0;
};
