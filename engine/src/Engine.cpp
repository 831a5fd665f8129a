#include "engine/Engine.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "World.h"

namespace engine {

namespace {
NullRenderer nullRenderer;
Renderer* renderer = &nullRenderer;
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void Engine::Tick() {
    World& world = World::Get();
    Time::BeginFrame();
    Input::BeginFrame();
    world.RunStartsAndUpdates();
    world.RunRoutines(false);
    world.RunLateUpdates();
    renderer->RenderFrame();
    world.RunRoutines(true);
    world.FlushDestroyed();
}

int Engine::FrameCount() { return Time::frameCount(); }

bool Engine::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Tick();
    }
    return predicate();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick();
}

void Engine::NotifyQuit() {
    World::Get().NotifyQuit();
}

void Engine::Reset() {
    for (auto& hook : ResetHooks()) hook();
    World::Get().Clear();
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    Debug::Reset();
}

void Engine::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void Engine::SetRenderer(Renderer* r) { renderer = r ? r : &nullRenderer; }
Renderer* Engine::GetRenderer() { return renderer; }

}  // namespace engine
