/*
 * Gives each object an increasing id and a shared liveness record, which the destructor nulls so
 * that remaining holders can tell the object is gone.
 */
#include "engine/Object.h"

#include "World.h"

namespace engine {

namespace {
int64_t nextInstanceId = 0;
}

Object::Object() : instanceId_(++nextInstanceId), liveness_(std::make_shared<detail::Liveness>()) {
    liveness_->object = this;
}

Object::~Object() { liveness_->object = nullptr; }

void Object::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    // Marked before scheduling, so repeated calls schedule the object once.
    object->destroyPending_ = true;
    World::Get().ScheduleDestroy(object);
}

void Object::DestroyNow(Object* object) {
    if (!object) return;
    object->destroyPending_ = true;
    object->DisposeNow();
}

}  // namespace engine
