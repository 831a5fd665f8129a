/*
 * Drives the life of scene objects: waking, enabling, frame updates, teardown and the coroutines
 * called routines. Handlers may create, move or destroy almost anything while they run, so the
 * code walks copies made of handles, or a list whose entries are set to null rather than erased.
 * FlushDestroyed() later closes those gaps and carries out scheduled destruction. Routines advance
 * through Step(), which also resumes a parent when its child ends; Suspend() records what each
 * waits for, and RunRoutines() and RunReadyRoutines() test it.
 */
#include "World.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/HandlerCall.h"
#include "engine/WaitReady.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// --- objects

void World::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->registryIndex_ = behaviours_.size();
    behaviours_.push_back(behaviour);
}

// Leaves a null instead of erasing, so the other indices stay right and loops over the list are
// not disturbed. The comparison makes a second call harmless.
void World::UnregisterBehaviour(Behaviour* behaviour) {
    size_t i = behaviour->registryIndex_;
    if (i < behaviours_.size() && behaviours_[i] == behaviour) behaviours_[i] = nullptr;
}

// Objects still under construction are not woken, so that their handlers do not run on half-built
// ones.
void World::WakeBuilt(SceneObject* built) {
    if (!Constructing() && built && built->ActiveInHierarchy()) ActivateHierarchy(built);
}

// --- lifecycle propagation

void World::Awaken(Behaviour* behaviour) {
    // Awake() may destroy the behaviour, so the handle is checked before it is touched again. It
    // may also switch off the behaviour or its object, hence the fresh test before enabling.
    Ref<Behaviour> alive(behaviour);
    if (!behaviour->awoken_) {
        behaviour->awoken_ = true;
        CallHandler(behaviour, [behaviour] { behaviour->Awake(); });
    }
    if (alive && behaviour->enabled_ && behaviour->GetSceneObject()->ActiveInHierarchy())
        SetEnabledState(behaviour, true);
}

// The flag changes before the handler runs, so a nested call with the same state returns at once,
// and OnEnable() and OnDisable() take turns.
void World::SetEnabledState(Behaviour* behaviour, bool state) {
    if (behaviour->enabledState_ == state) return;
    behaviour->enabledState_ = state;
    if (state)
        CallHandler(behaviour, [behaviour] { behaviour->OnEnable(); });
    else
        CallHandler(behaviour, [behaviour] { behaviour->OnDisable(); });
}

// Wakes an object's own behaviours before its children, so a parent is ready when a child's
// Awake() looks for it. Handlers can destroy or deactivate the object, so its state is tested
// again before each behaviour.
void World::ActivateHierarchy(SceneObject* object) {
    Ref<SceneObject> alive(object);
    if (!object->ActiveInHierarchy()) return;
    // Components may add components or children while waking: walk copies.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : object->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    for (auto& b : behaviours)
        if (b && alive && object->ActiveInHierarchy()) Awaken(b.Get());
    if (!alive) return;
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : object->GetTransform()->children_) children.emplace_back(child.get());
    for (auto& child : children)
        if (child && child->ActiveSelf()) ActivateHierarchy(child.Get());
}

// The reverse of waking: children first, then the object's own behaviours. Children that are off
// themselves were not active and are left out.
void World::DeactivateHierarchy(SceneObject* object) {
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : object->GetTransform()->children_) children.emplace_back(child.get());
    for (auto& child : children)
        if (child && child->ActiveSelf()) DeactivateHierarchy(child.Get());
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& c : object->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    for (auto& b : behaviours) {
        if (!b) continue;
        StopOwnedBy(b.Get());
        SetEnabledState(b.Get(), false);
    }
}

// Runs once per behaviour. OnDisable() comes before OnDestroy(), and OnDestroy() only follows an
// Awake() that ran.
void World::TearDown(Behaviour* behaviour) {
    if (behaviour->tornDown_) return;
    behaviour->tornDown_ = true;
    // Out of the registry first: its handlers may free it.
    UnregisterBehaviour(behaviour);
    Ref<Behaviour> alive(behaviour);
    StopOwnedBy(behaviour);
    SetEnabledState(behaviour, false);
    if (alive && behaviour->awoken_) {
        behaviour->awoken_ = false;
        CallHandler(behaviour, [behaviour] { behaviour->OnDestroy(); });
    }
    // OnDisable() or OnDestroy() may have started new routines, so they are stopped a second time.
    if (alive) StopOwnedBy(behaviour);
}

// Ends children before the object's own behaviours, the last child first. The flags tearingDown_
// and tornDown_ keep each from being taken twice, so the outer loop stops once nothing new has
// been attached. A child that a handler moved to another parent meanwhile is spared.
void World::TearDown(SceneObject* object) {
    Ref<SceneObject> alive(object);
    object->tearingDown_ = true;
    // Handlers may destroy, add or move children and components meanwhile: walk handles, and go
    // round again for whatever was attached after teardown began.
    for (bool more = true; more && alive;) {
        more = false;
        std::vector<Ref<SceneObject>> children;
        const auto& list = object->GetTransform()->children_;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!(*it)->tearingDown_) children.emplace_back(it->get());
        for (auto& child : children) {
            if (!alive || !child || child->tearingDown_ || child->GetTransform()->Parent() != object->GetTransform())
                continue;
            TearDown(child.Get());
            more = true;
        }
        std::vector<Ref<Behaviour>> behaviours;
        if (alive)
            for (const auto& c : object->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->tornDown_) behaviours.emplace_back(b);
        for (auto& b : behaviours) {
            if (!alive || !b || b->tornDown_ || b->GetSceneObject() != object) continue;
            TearDown(b.Get());
            more = true;
        }
    }
}

// --- frame phases

void World::RunStartsAndUpdates() {
    // The count is fixed at the start, so a behaviour added during this phase waits for the next
    // frame: with 3 in the list, a new one at index 3 is not visited. Entries are read again by
    // index because adding may move the list's storage.
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->enabledState_ && !b->started_) {
            b->started_ = true;
            CallHandler(b, [b] { b->Start(); });
        }
    }
    // A separate loop, so every Start() of this round is over before the first Update(). One
    // enabled too late for its Start() is skipped here.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->enabledState_ && b->started_) CallHandler(b, [b] { b->Update(); });
    }
}

void World::RunLateUpdates() {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->enabledState_ && b->started_) CallHandler(b, [b] { b->LateUpdate(); });
    }
}

// Reaches disabled behaviours too; having been woken is enough.
void World::NotifyPause(bool paused) {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_)
            CallHandler(b, [b, paused] { b->OnApplicationPause(paused); });
}

void World::NotifyQuit() {
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->awoken_) CallHandler(b, [b] { b->OnApplicationQuit(); });
}

// The entry is a handle, so an object scheduled twice, or destroyed earlier by other means, is
// simply skipped.
void World::ScheduleDestroy(Object* object) { pendingDestroy_.emplace_back(object); }

// Must not run inside the loops over behaviours_, as it shortens and renumbers the list.
void World::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        // Destroying may schedule more objects, so the batch is taken out first and the outer loop
        // goes on until none are left.
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& object : pending)
            if (object) Object::DestroyNow(object.Get());
    }
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

// --- routines

std::shared_ptr<detail::RoutineState> World::CreateRoutine(Routine::Handle handle, Ref<Behaviour> owner) {
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = handle;
    state->owner = std::move(owner);
    state->self = state;
    // Gives the coroutine a plain pointer to its state, through which Suspend() and the child
    // awaiter find it. The list keeps the state alive until it is finished and flushed.
    handle.promise().state = state.get();
    routines_.push_back(state);
    return state;
}

RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine) {
    // The frame now belongs to this function, so each way out must destroy it or hand it to a
    // state.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner || !owner->GetSceneObject()->ActiveInHierarchy()) {
        Debug::LogError("A routine cannot start on an inactive or missing object.");
        handle.destroy();
        return {};
    }
    auto state = CreateRoutine(handle, Ref<Behaviour>(owner));
    // Runs at once up to the first wait; a routine with none is already finished when the handle
    // is returned.
    Step(state);
    return RoutineHandle(state);
}

void World::Step(const std::shared_ptr<detail::RoutineState>& state) {
    // A child ending resumes its parent, which may end and resume its own: a loop, not recursion.
    std::shared_ptr<detail::RoutineState> current = state;
    while (current && !current->finished) {
        current->wait = detail::WaitKind::None;
        // While this is set, Stop() must not destroy the frame, since its code is on the stack; it
        // only marks the state.
        current->running = true;
        current->handle.resume();
        current->running = false;
        if (current->finished) {  // stopped while it ran
            Finish(current);
            return;
        }
        // Not done means it is waiting for something, and a later pass will go on with it.
        if (!current->handle.done()) return;
        std::shared_ptr<detail::RoutineState> parent = current->parent.lock();
        Finish(current);
        // A parent still inside its await (the child ended in its first step) goes on by itself.
        if (!parent || parent->running || parent->wait != detail::WaitKind::Child || parent->child != current) return;
        parent->child.reset();
        current = parent;
    }
}

// Marked finished before the frame is destroyed, because destructors of its locals may call back
// into Stop(). The cleared handle prevents a second destroy, and a child still waited for is
// stopped too.
void World::Finish(const std::shared_ptr<detail::RoutineState>& state) {
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    if (state->child) {
        auto child = std::move(state->child);
        Stop(child);
    }
}

void World::Stop(const std::shared_ptr<detail::RoutineState>& state) {
    if (state->finished) return;
    if (state->running) {
        state->finished = true;  // the frame is destroyed once it suspends
        if (state->child) Stop(std::exchange(state->child, {}));
        return;
    }
    Finish(state);
}

void World::StopOwnedBy(const Behaviour* owner) {
    // The copy holds references, so states stay valid even if destroying frames changes the list.
    auto snapshot = routines_;
    for (auto& state : snapshot)
        if (!state->finished && state->owner.Get() == owner) Stop(state);
}

// Called for two points of a frame. A NextFrame wait begun in frame 10 fails 10 < 10 and runs in
// frame 11; an EndOfFrame wait begun in frame 10 passes 10 <= 10 at that frame's end. Routines
// waiting for a child are left to Step().
void World::RunRoutines(bool endOfFrame) {
    int frame = Engine::FrameCount();
    auto snapshot = routines_;
    for (auto& state : snapshot) {
        if (state->finished || state->running) continue;
        // The owner is gone, so its routine ends rather than run without it.
        if (!state->owner) {
            Stop(state);
            continue;
        }
        bool ready = false;
        switch (state->wait) {
            case detail::WaitKind::EndOfFrame: ready = endOfFrame && state->waitFrame <= frame; break;
            case detail::WaitKind::NextFrame: ready = !endOfFrame && state->waitFrame < frame; break;
            case detail::WaitKind::Until:
                ready = !endOfFrame && (state->waitFrame < frame || state->sameFrame) && state->until();
                break;
            case detail::WaitKind::None:
            case detail::WaitKind::Child: break;
        }
        if (ready) Step(state);
    }
}

// Steps only waits made by SuspendUntilReady(), which may go on within the frame. The time is
// checked between passes, not inside one, so a pass can run past the limit; with the limit already
// reached none runs.
void World::RunReadyRoutines(std::chrono::steady_clock::time_point until) {
    // Each pass may make the inputs of routines before it ready: passes go on while one steps.
    for (bool stepped = true; stepped && std::chrono::steady_clock::now() < until;) {
        stepped = false;
        auto snapshot = routines_;
        for (auto& state : snapshot) {
            if (state->finished || state->running || state->wait != detail::WaitKind::Until || !state->sameFrame ||
                !state->owner || !state->until())
                continue;
            Step(state);
            stepped = true;
        }
    }
}

// Routine frames go first, while the objects they may refer to still exist; then the roots, taken
// from the back.
void World::Clear() {
    for (auto& state : routines_)
        if (state->handle) {
            state->handle.destroy();
            state->handle = {};
        }
    routines_.clear();
    while (!roots_.empty()) Object::DestroyNow(roots_.back().get());
    behaviours_.clear();
    pendingDestroy_.clear();
    constructionDepth_ = 0;
}

namespace detail {

void Suspend(Routine::Handle routine, WaitKind kind, std::function<bool()> until) {
    RoutineState* state = routine.promise().state;
    state->wait = kind;
    state->waitFrame = Engine::FrameCount();
    state->until = std::move(until);
    // Cleared each time, since the state is reused for wait after wait; SuspendUntilReady() sets
    // it after this call for that reason.
    state->sameFrame = false;
}

void SuspendUntilReady(Routine::Handle routine, std::function<bool()> ready) {
    Suspend(routine, WaitKind::Until, std::move(ready));
    routine.promise().state->sameFrame = true;
}

}  // namespace detail

// --- Routine

Routine& Routine::operator=(Routine&& other) noexcept {
    // The test for self keeps an object from destroying the frame it is about to take over.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The exception is logged and goes no further: the routine counts as ended, and a waiting parent
// resumes as it would after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    LogHandlerException(state ? state->owner.Get() : nullptr);
}

// Starts the child under the parent's owner and tells the compiler's coroutine code whether to
// suspend: true waits, false lets the parent go straight on.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    World& world = World::Get();
    std::shared_ptr<detail::RoutineState> parentState = parent.promise().state->self.lock();
    auto childState = world.CreateRoutine(std::exchange(child, {}), parentState->owner);
    childState->parent = parentState;
    parentState->wait = detail::WaitKind::Child;
    // Linked before the child's first step, so that stopping the parent during that step reaches
    // the child as well.
    parentState->child = childState;
    // The child runs its first step now; the parent goes on at once when the child ends there.
    world.Step(childState);
    if (parentState->finished) return true;  // stopped meanwhile: suspend so that it is destroyed
    if (!childState->finished) return true;
    // The child ended in its first step. Step() left the running parent alone, so the wait is
    // undone here.
    parentState->wait = detail::WaitKind::None;
    parentState->child.reset();
    return false;
}

bool RoutineHandle::IsRunning() const {
    // The handle does not keep the state alive; one already flushed counts as not running.
    auto state = state_.lock();
    return state && !state->finished;
}

}  // namespace engine
