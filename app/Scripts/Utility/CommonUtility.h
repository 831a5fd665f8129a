// Object bounds, layer and tag over a hierarchy, camera capture into a texture (plain and
// supersampled) and a delayed action.
#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class SceneObject;
class RenderTexture;
class Texture2D;
}  // namespace engine

class CommonUtility {
public:
    CommonUtility() = delete;

    // When set, captures render into it instead of a render target of their own.
    static std::shared_ptr<engine::RenderTexture> TempRenderTexture;

    // The box around every renderer on an active object among obj and its descendants; a zero box at
    // the origin when there is none.
    static engine::Bounds GetBounds(const engine::SceneObject* obj);
    // Layer and tag on obj, then on every descendant, depth first.
    static void SetLayerTagRecursively(engine::SceneObject* obj, const std::string& newTag, int newLayer);

    // Renders camera (then otherCamera, when given, on top) into a target of the rectangle's size and
    // reads the rectangle into a new opaque texture, applied when asked. The caller owns the texture.
    static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera* camera, engine::Rect rect, bool apply,
                                                            engine::Camera* otherCamera);
    // The same averaged over four sub-pixel jitters of the projection; with resUpscale R > 1 the R × R
    // tiles interleave into a texture R times the rectangle's size. The projection ends automatic.
    static std::shared_ptr<engine::Texture2D> CaptureCameraAntiAliasing(engine::Camera* camera, engine::Rect rect,
                                                                        int resUpscale, engine::Camera* otherCamera);

    // Waits DelaySeconds of scaled time, then calls the action when it is set.
    static engine::Routine DelayAction(engine::Action<> action, float DelaySeconds);
};
