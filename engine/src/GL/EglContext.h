// Engine-internal: an OpenGL 3.3 core context without any display or window, through EGL's
// surfaceless platform on Mesa. It has no default frame buffer: draw into frame buffer objects.
#pragma once

#include <memory>

namespace engine {

class EglContext {
public:
    // A current context; null with a logged reason when EGL cannot give one.
    static std::unique_ptr<EglContext> Create();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

private:
    EglContext(void* display, void* context) : display_(display), context_(context) {}
    void* display_;
    void* context_;
};

}  // namespace engine
