/*
 * Holds one shared active render target for the process, which Texture2D::ReadPixels passes to its
 * backend, and registers a hook that releases it.
 */
#include "engine/Render/RenderTexture.h"

#include "engine/Engine.h"

namespace engine {

namespace {
std::shared_ptr<RenderTexture>& ActiveTarget() {
    static std::shared_ptr<RenderTexture> active;
    return active;
}
// The comma expression registers the hook during static initialisation.
[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { ActiveTarget().reset(); }), true);
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), depth_(depth) {}

const std::shared_ptr<RenderTexture>& RenderTexture::Active() { return ActiveTarget(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { ActiveTarget() = std::move(texture); }

}  // namespace engine
