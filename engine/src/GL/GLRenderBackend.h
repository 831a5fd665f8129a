// Engine-internal: the OpenGL 3.3 back end. A frame draws every enabled camera by depth (those
// with a target texture first, into it; the rest into the frame), each with its screen-space-camera
// canvases and its fade, then the overlay canvases. A camera lights its scene in linear light into
// a floating-point scene target of its target's size (for the screen: of the render resolution,
// GraphicsQuality), which then takes the camera's screen effects (PostProcess.h) and is tone-mapped,
// sRGB-encoded and scaled into its viewport of the target; the interface draws in the target's 8-bit sRGB colours as
// given. Scenes of the window and of render textures that ask for it (antiAliasing) are drawn
// with 4 (or that many) samples a pixel. A camera that sees no mesh and keeps what its target shows
// (a canvas camera) draws its interface straight into its target. The frame is drawn into a frame
// buffer object the size of the screen, so that it can always be read back; a window is shown a copy
// of it. A frame whose signature (FrameSignature.h: every camera's pass, every canvas's triangles,
// the GPU copies they use) equals the one last drawn is not drawn again: the frame buffer and the
// window keep the picture.
// Needs a current OpenGL context for its whole life. Construction throws GLFailure when a program
// does not build; a failure while drawing (an incomplete frame buffer) is logged once, kept in
// Failure() and stops all further drawing.
#pragma once

#include <string>
#include <vector>

#include "EnvironmentMaps.h"
#include "GLResources.h"
#include "Programs.h"
#include "Batch2D.h"
#include "PostProcess.h"
#include "SceneRenderer.h"
#include "UIRenderer.h"
#include "Render/DrawingBackend.h"

namespace engine {

class GLRenderBackend final : public DrawingBackend {
public:
    enum class Presentation { Offscreen, Window };
    explicit GLRenderBackend(Presentation presentation);
    ~GLRenderBackend() override;

    void RenderFrame() override;
    void RenderCamera(const Camera& camera) override;
    std::vector<Rgba8> ReadPixels(const RenderTexture* source, int x, int y, int width, int height) override;
    // Empty while drawing works.
    const std::string& Failure() const { return failure_; }
    int MeshDrawsLastFrame() const override { return meshDraws_; }
    int FramesDrawn() const override { return framesDrawn_; }

private:
    // The signature of the frame as it would be drawn now.
    uint64_t Sign();
    void DrawFrame();
    void DrawCamera(const Camera& camera);
    // Where a camera's scene is drawn (multisampled with samples > 1), and the texture it is then
    // read from (the same target without multisampling).
    struct SceneTarget {
        GLTarget drawn, read;
    };
    // The scene target for a target of that size, made on first use.
    const SceneTarget& SceneTargetFor(int width, int height, int samples);
    // Shows the camera's picture in its viewport of the bound target, which is `size` big: the
    // picture covers the target, at whatever scale it was drawn.
    void Resolve(const Camera& camera, const GLTarget& picture, int width, int height);
    void DrawFade(const Camera& camera);
    // Copies the frame into the window and shows it.
    void Present();
    // Runs draw unless a failure stopped drawing; records the failure it throws.
    template <class Draw>
    void Guarded(Draw draw);

    Presentation presentation_;
    GLuint emptyVertexArray_ = 0;  // full-screen triangles need no attributes
    Programs programs_;
    GLResources resources_;
    EnvironmentMaps environments_;
    Batch2D batch_;
    SceneRenderer scene_;
    PostProcess post_;
    UIRenderer ui_;
    GLTarget frame_;
    std::vector<SceneTarget> sceneTargets_;  // most recently used last
    std::string failure_;
    int meshDraws_ = 0;
    int framesDrawn_ = 0;
    // What the frame buffer shows: the signature and GPU copies it was drawn from, and whether a
    // camera drew on demand since.
    uint64_t drawnSignature_ = 0;
    uint64_t drawnChanges_ = 0;
    bool drawnOver_ = false;
};

}  // namespace engine
