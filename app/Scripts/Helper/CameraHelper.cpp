#include "Helper/CameraHelper.h"

#include "engine/Engine.h"

engine::Ref<engine::Camera> CameraHelper::Main;
engine::Ref<engine::Camera> CameraHelper::UICamera;
engine::Ref<engine::Camera> CameraHelper::Mirror;
CameraHelper::BehaviourMode CameraHelper::mode = CameraHelper::BehaviourMode::None;

const bool CameraHelper::resetRegistered = (engine::Engine::AddResetHook([] { mode = BehaviourMode::None; }), true);
