// The loaded car's interior, as far as the part look-up needs it.
#pragma once

#include "engine/Object.h"
#include "engine/SceneObject.h"

class InteriorHelper {
public:
    InteriorHelper() = delete;

    // The root node of the loaded interior; none while no interior is loaded.
    static engine::SceneObject* InteriorRoot() { return interiorRoot.Get(); }

private:
    static engine::Ref<engine::SceneObject> interiorRoot;
};
