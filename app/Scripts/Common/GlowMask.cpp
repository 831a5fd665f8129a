/*
 * Writes the first entry's tint and shape flag into the renderers below the object, and clears
 * them on disable.
 */
#include "Common/GlowMask.h"

#include "engine/Render/Renderer.h"
#include "engine/SceneObject.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GlowMask)

namespace {
void Paint(SceneObject* object, Color color, bool shaped) {
    // Inactive renderers are painted too, so they have the right tint when shown later.
    for (Renderer* renderer : object->GetAllInChildren<Renderer>(Inactive::Included)) {
        renderer->glowColor = color;
        renderer->glowShaped = shaped;
    }
}
}  // namespace

void GlowMask::Refresh() {
    if (entries.empty())
        Paint(GetSceneObject(), Color::Clear(), false);
    else
        Paint(GetSceneObject(), entries.front().glowColor, entries.front().shaped);
}

void GlowMask::OnDisable() { Paint(GetSceneObject(), Color::Clear(), false); }
