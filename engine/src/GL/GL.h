// Engine-internal: the OpenGL 3.3 core API. Calls go through GLVND's libOpenGL, which dispatches
// to whichever context is current (EGL offscreen or the SDL window).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

#include <stdexcept>

namespace engine {

// A program that does not compile or link, a frame buffer that is not complete: the back end
// cannot draw what it was asked to.
class GLFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
