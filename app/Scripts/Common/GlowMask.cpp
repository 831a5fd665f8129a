#include "Common/GlowMask.h"

#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GlowMask)

namespace {
void Paint(SceneObject* object, Color color) {
    for (Renderer* renderer : object->GetAllInChildren<Renderer>(Inactive::Included)) renderer->glowColor = color;
}
}  // namespace

void GlowMask::Refresh() { Paint(GetSceneObject(), entries.empty() ? Color::Clear() : entries.front().glowColor); }

void GlowMask::OnDisable() { Paint(GetSceneObject(), Color::Clear()); }
