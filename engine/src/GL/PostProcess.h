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

// Draws meshes in one flat colour: the glow mask's program.
struct GlowMaskProgram {
    GlowMaskProgram();
    GLProgram program;
    GLint model, viewProjection, color;
};

class PostProcess {
public:
    explicit PostProcess(GLuint emptyVertexArray);
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    // Applies the effects to the picture in `scene` (its camera drew into `viewport` of it) and
    // gives the target that holds the result: `scene` itself, or one of the effects' own targets,
    // which may be smaller (then it covers the same area at a coarser scale). drawMask draws the
    // glow mask into the bound target's viewport and tells whether anything glows.
    const GLTarget& Apply(const CameraEffects& effects, const GLTarget& scene, const Rect& viewport,
                          const std::function<bool(const GlowMaskProgram&)>& drawMask);

private:
    // The effects' targets for a picture of one size.
    struct Targets {
        GLTarget mask;        // full size, with depth: the glow mask
        GLTarget smooth;      // full size: the smoothed picture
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
    struct SmoothProgram {
        SmoothProgram();
        GLProgram program;
        GLint source, steps;
    };

    GLuint emptyVertexArray_;
    GlowMaskProgram mask_;
    CopyProgram copy_;
    GaussianProgram gaussian_;
    SmoothProgram smooth_;
    std::vector<Targets> targets_;  // most recently used last
};

}  // namespace engine
