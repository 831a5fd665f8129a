#include "Helper/KitHelper.h"

#include "Helper/CarHelper.h"

void KitHelper::Prepare() {
    if (engine::SceneObject* body = CarHelper::CarBody.Get()) engine::SceneObject::Create("kitroot", body->transform());
}
