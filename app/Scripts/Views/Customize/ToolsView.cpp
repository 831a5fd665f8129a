#include "Views/Customize/ToolsView.h"

#include "engine/Engine.h"

ENGINE_REGISTER_COMPONENT(ToolsView)

engine::Ref<ToolsView> ToolsView::instance;
const bool ToolsView::resetRegistered = (engine::Engine::AddResetHook([] { instance = nullptr; }), true);

void ToolsView::Awake() { instance = this; }
