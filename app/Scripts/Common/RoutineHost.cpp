#include "Common/RoutineHost.h"

#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RoutineHost)

Ref<RoutineHost> RoutineHost::instance;

RoutineHost* RoutineHost::Instance() {
    if (!instance) {
        SceneObject* host = SceneObject::Create(std::string(StaticTypeName()));
        host->KeepAcrossScenes();
        instance = host->Add<RoutineHost>();
    }
    return instance;
}
