#include "Common/RoutineHost.h"

#include "engine/GameObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RoutineHost)

Ref<RoutineHost> RoutineHost::instance;

RoutineHost* RoutineHost::Instance() {
    if (!instance) {
        GameObject* host = GameObject::Create(std::string(StaticTypeName()));
        host->DontDestroyOnLoad();
        instance = host->AddComponent<RoutineHost>();
    }
    return instance;
}
