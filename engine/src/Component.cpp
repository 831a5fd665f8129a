#include "engine/Component.h"

#include "engine/GameObject.h"
#include "World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }

void Component::DestroyNow() {
    if (!gameObject_ || this == gameObject_->transform()) return;  // a Transform goes with its object
    if (auto* behaviour = dynamic_cast<Behaviour*>(this)) World::Get().TearDown(behaviour);
    gameObject_->RemoveComponent(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (awoken_ && gameObject()->ActiveInHierarchy()) World::Get().SetEnabledState(this, enabled);
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }

void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    if (auto state = coroutine.State().lock()) World::Get().Stop(state);
}

void Behaviour::StopAllCoroutines() { World::Get().StopOwnedBy(this); }

}  // namespace engine
