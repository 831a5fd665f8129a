/*
 * Ties components to their scene object and passes teardown, enabling and coroutines on to the
 * World. GetTransform copes with a component that has no object; Name and SetName need one.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "World.h"

namespace engine {

Transform* Component::GetTransform() const { return sceneObject_ ? sceneObject_->GetTransform() : nullptr; }

const std::string& Component::Name() const { return sceneObject_->Name(); }

void Component::SetName(std::string name) { sceneObject_->SetName(std::move(name)); }

void Component::DisposeNow() {
    if (!sceneObject_ || this == sceneObject_->GetTransform()) return;  // a Transform goes with its object
    // Teardown may destroy this component; the reference tells whether its members can still be
    // touched afterwards.
    Ref<Component> alive(this);
    if (auto* behaviour = dynamic_cast<Behaviour*>(this)) {
        if (behaviour->tornDown_) return;  // already going, by itself or with its object
        World::Get().TearDown(behaviour);
    }
    if (alive) sceneObject_->RemoveComponent(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before waking, or under an inactive object, only the flag changes and the World is not told.
    if (awoken_ && GetSceneObject()->ActiveInHierarchy()) World::Get().SetEnabledState(this, enabled);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }

void Behaviour::StopCoroutine(const RoutineHandle& coroutine) {
    if (auto state = coroutine.State().lock()) World::Get().Stop(state);
}

void Behaviour::StopAllCoroutines() { World::Get().StopOwnedBy(this); }

}  // namespace engine
