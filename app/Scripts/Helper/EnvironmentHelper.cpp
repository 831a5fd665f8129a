#include "Helper/EnvironmentHelper.h"

#include "engine/Engine.h"

EnvironmentHelper::Type EnvironmentHelper::EnvironmentType = EnvironmentHelper::Type::None;

const bool EnvironmentHelper::resetRegistered = (engine::Engine::AddResetHook([] { EnvironmentType = Type::None; }), true);

engine::Routine EnvironmentHelper::OpenCoverEnvironment(engine::Action<> opened) {
    if (opened) opened();
    co_return;
}
