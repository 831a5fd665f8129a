// The renderer back end the frame loop draws with. The null renderer draws nothing; tests use it.
#pragma once

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the scene's cameras and the UI for this frame.
    virtual void RenderFrame() = 0;
};

class NullRenderer final : public Renderer {
public:
    void RenderFrame() override {}
};

}  // namespace engine
