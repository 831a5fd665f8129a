// Engine-internal: the OpenGL 3.3 back end. A frame draws every enabled camera by depth (those
// with a target texture first, into it; the rest into the frame), each with its screen-space-camera
// canvases and its fade, then the overlay canvases. The frame is drawn into a frame buffer object
// the size of the screen, so that it can always be read back; a window is shown a copy of it.
// Needs a current OpenGL context for its whole life. Construction throws GLFailure when a program
// does not build; a failure while drawing (an incomplete frame buffer) is logged once, kept in
// failure() and stops all further drawing.
#pragma once

#include <string>

#include "GLResources.h"
#include "Programs.h"
#include "Batch2D.h"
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
    const std::string& failure() const { return failure_; }

private:
    void DrawFrame();
    // Binds the camera's target texture, or the frame.
    void BindTarget(const Camera& camera);
    void DrawCamera(const Camera& camera);
    void DrawFade(const Camera& camera);
    void Present();
    // Runs draw unless a failure stopped drawing; records the failure it throws.
    template <class Draw>
    void Guarded(Draw draw);

    Presentation presentation_;
    Programs programs_;
    GLResources resources_;
    Batch2D batch_;
    SceneRenderer scene_;
    UIRenderer ui_;
    GLTarget frame_;
    std::string failure_;
};

}  // namespace engine
