// Engine-internal: a camera's screen effects (CameraEffects) on its linear picture, between drawing
// the scene and tone-mapping it: bloom from a glow mask, edge smoothing, and a Gaussian blur of the
// whole picture. Blurs are separable (two passes) and run at a quarter of the picture's size.
#pragma once

#include <functional>
#include <vector>

#include "GLProgram.h"
#include "GLResources.h"
#include "engine/Camera.h"

namespace engine {

// Draws meshes flat: in one colour, shaped by a picture's alpha or whole (the glow mask), or as their
// distance from the camera (depth).
struct SurfaceProgram {
    explicit SurfaceProgram(const char* fragment);
    GLProgram program;
    GLint model, viewProjection, color, shaped, shape, shapeTransform;
};
// Which surfaces a flat pass draws: the glowing renderers in their glow colours over black where
// other opaque surfaces hide them, or every opaque surface.
enum class Surfaces { Glowing, Opaque };

class PostProcess {
public:
    // The effects' stages and settings, for a reference that drives the same passes by hand.
    struct Shaders {
        static const char* const surfaceVertex;
        static const char* const depthFragment;
        static const char* const occlusionFragment;
        static const char* const copyFragment;
        static const char* const gaussianFragment;
        static const char* const smoothFragment;
        static const int quarter, smoothSteps, fastSmoothSteps;
        static const float farDepth;
    };

    explicit PostProcess(GLuint emptyVertexArray);
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    // Applies the effects to the picture in `scene` (its camera drew into `viewport` of it) and
    // gives the target that holds the result: `scene` itself, or one of the effects' own targets,
    // which may be smaller (then it covers the same area at a coarser scale). drawSurfaces draws
    // the camera's surfaces with a flat program into the bound target's viewport and tells whether
    // it drew any. The camera gives the depth effects its projection.
    const GLTarget& Apply(const Camera& camera, const GLTarget& scene, const Rect& viewport,
                          const std::function<bool(const SurfaceProgram&, Surfaces)>& drawSurfaces);

private:
    // The effects' targets for a picture of one size.
    struct Targets {
        GLTarget mask;        // full size, with depth: the glow mask
        GLTarget depth;       // full size, with depth: each pixel's distance from the camera
        GLTarget smooth;      // full size: a full-size pass's picture
        GLTarget quarter[2];  // a quarter of the size: the blurs' ping-pong pair
    };
    Targets& TargetsFor(const GLTarget& scene);
    static void Release(Targets& targets);
    // Blurs `source` into targets.quarter[0]; sigma in full-size pixels.
    void Blur(GLuint source, Targets& targets, const Rect& viewport, float sigma);
    // One full-viewport triangle with the bound program.
    void DrawTriangle() const;

    struct CopyProgram {
        CopyProgram();
        GLProgram program;
        GLint source, destinationSize, tap, gain;
    };
    struct GaussianProgram {
        GaussianProgram();
        GLProgram program;
        GLint source, direction, sigma;
    };
    struct OcclusionProgram {
        OcclusionProgram();
        GLProgram program;
        GLint depth, pixelsPerUnit;
    };
    struct FocusProgram {
        FocusProgram();
        GLProgram program;
        GLint sharp, blurred, depth, focus;
    };
    struct SmoothProgram {
        SmoothProgram();
        GLProgram program;
        GLint source, steps;
    };

    GLuint emptyVertexArray_;
    SurfaceProgram mask_, depth_;
    OcclusionProgram occlusion_;
    FocusProgram focus_;
    CopyProgram copy_;
    GaussianProgram gaussian_;
    SmoothProgram smooth_;
    std::vector<Targets> targets_;  // most recently used last
};

}  // namespace engine
