// Engine-internal: the scene's objects, the behaviour registry, pending destruction and routines.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Routine.h"

namespace engine::detail {

struct RoutineState {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    WaitKind wait = WaitKind::None;
    int waitFrame = 0;
    std::function<bool()> until;
    bool sameFrame = false;  // an until wait that may end in the frame it began (WaitReady)
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    std::weak_ptr<RoutineState> self;
    bool running = false;
    bool finished = false;
};

}  // namespace engine::detail

namespace engine {

class World {
public:
    static World& Get();

    // --- objects
    std::vector<std::unique_ptr<SceneObject>>& Roots() { return roots_; }
    void RegisterBehaviour(Behaviour* behaviour);
    // Every behaviour alive, in creation order; null where one was destroyed since the last frame.
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }
    void UnregisterBehaviour(Behaviour* behaviour);
    // Objects built while a Construction is open (template copies) wake up only once the last one
    // has closed, so that the references between them are set first.
    class Construction {
    public:
        Construction() { ++Get().constructionDepth_; }
        ~Construction() { --Get().constructionDepth_; }
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;
    };
    bool Constructing() const { return constructionDepth_ > 0; }
    // Wakes a tree built under construction, when no construction is open any more.
    void WakeBuilt(SceneObject* built);

    // --- lifecycle propagation
    void ActivateHierarchy(SceneObject* object);    // awake + enable what is now active
    void DeactivateHierarchy(SceneObject* object);  // disable what was active, stop routines
    void Awaken(Behaviour* behaviour);
    void SetEnabledState(Behaviour* behaviour, bool state);
    void TearDown(SceneObject* object);  // disable + destroy calls for the whole tree
    void TearDown(Behaviour* behaviour);

    // --- frame phases
    void RunStartsAndUpdates();
    void RunLateUpdates();
    void RunRoutines(bool endOfFrame);
    // Steps the routines whose WaitReady holds, pass after pass, until a pass steps none or the
    // time is up.
    void RunReadyRoutines(std::chrono::steady_clock::time_point until);
    void FlushDestroyed();
    void ScheduleDestroy(Object* object);
    void NotifyPause(bool paused);
    void NotifyQuit();

    // --- routines
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    std::shared_ptr<detail::RoutineState> CreateRoutine(Routine::Handle handle, Ref<Behaviour> owner);
    void Step(const std::shared_ptr<detail::RoutineState>& state);
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    void StopOwnedBy(const Behaviour* owner);

    void Clear();

private:
    void Finish(const std::shared_ptr<detail::RoutineState>& state);
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; null where destroyed
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Ref<Object>> pendingDestroy_;
    int constructionDepth_ = 0;
};

}  // namespace engine
