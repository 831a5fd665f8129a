#include "Helper/EnvironmentHelper.h"

#include "engine/Engine.h"

EnvironmentHelper::Type EnvironmentHelper::EnvironmentType = EnvironmentHelper::Type::None;

const bool EnvironmentHelper::resetRegistered = (engine::Engine::AddResetHook([] { EnvironmentType = Type::None; }), true);
