// Engine-internal: the OpenGL 3.3 core API. Calls go through GLVND's libOpenGL, which dispatches
// to whichever context is current (EGL offscreen or the SDL window).
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
