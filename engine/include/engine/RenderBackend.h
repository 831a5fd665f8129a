// The back end the frame loop draws with. The null back end draws nothing; logic tests use it.
#pragma once

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the scene's cameras and the UI for this frame.
    virtual void RenderFrame() = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    void RenderFrame() override {}
};

}  // namespace engine
