// Engine-internal: what on-demand camera rendering and pixel read-back ask of the installed back end.
#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/RenderBackend.h"

namespace engine {

class Camera;
class RenderTexture;

class DrawingBackend : public RenderBackend {
public:
    // Draws one camera now, into its target texture or, without one, into the frame.
    virtual void RenderCamera(const Camera& camera) = 0;
    // The pixels of a width × height area at (x, y) of a render texture (null: the last frame),
    // bottom row first; empty when there is nothing to read there.
    virtual std::vector<Rgba8> ReadPixels(const RenderTexture* source, int x, int y, int width, int height) = 0;
    // Meshes drawn by the last frame's cameras (a mesh once for each of its sub-meshes).
    virtual int MeshDrawsLastFrame() const = 0;
    // Frames drawn so far (a frame that would show what the last one shows is not drawn).
    virtual int FramesDrawn() const = 0;

    // The installed back end when it draws; null for the null back end.
    static DrawingBackend* Installed() { return dynamic_cast<DrawingBackend*>(Engine::GetRenderBackend()); }
};

}  // namespace engine
