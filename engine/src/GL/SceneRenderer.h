// Engine-internal: draws the renderers a camera sees (its layers, bounds inside its frustum).
// Opaque queues first, front to back, then transparent queues, back to front; lower queues always
// draw first.
#pragma once

#include <utility>
#include <vector>

#include "EnvironmentMaps.h"
#include "FrameSignature.h"
#include "GLResources.h"
#include "PostProcess.h"
#include "Programs.h"
#include "SubmissionPacer.h"
#include "engine/Render/Light.h"

namespace engine {

class Camera;
class Material;

class SceneRenderer {
public:
    SceneRenderer(const Programs& programs, GLResources& resources, EnvironmentMaps& environments)
        : programs_(programs), resources_(resources), environments_(environments) {}

    // Clears the camera's viewport of the bound scene target (linear light) as its clear flags say
    // and draws into it, blended materials premultiplied. The colour is always cleared: to the
    // background, else to transparent so that the picture lies over what its target already shows.
    // pixels: the camera's viewport in the bound target (its pixel rectangle, scaled to the target).
    void Render(const Camera& camera, const Rect& pixels);
    // After Render, for the same camera: draws what it drew again with a flat program into the
    // bound target (Surfaces says which); tells whether anything was drawn.
    bool DrawSurfaces(const SurfaceProgram& program, Surfaces which);
    // Adds to the signature everything Render would draw for the camera: what its pass reads of the
    // camera, the lights and each draw (its material by stamp, with the state of the textures it
    // binds). Gives the number of draws, none for a camera that sees no mesh.
    int Sign(const Camera& camera, FrameSignature& signature);
    // Whether the camera sees a mesh to draw.
    bool SeesMeshes(const Camera& camera);
    // Mesh draw calls made since the counter was last taken.
    int TakeDrawCount() { return std::exchange(drawCount_, 0); }

private:
    void BindGlowShape(const SurfaceProgram& program, const Material* material);
    struct Draw {
        int queue;
        float distance;  // from the camera to the renderer's centre
        const MeshProgram* program;
        const Material* material;
        const GLMesh* mesh;
        int subMesh;
        Matrix4x4 model;
        Color glow;  // linear; clear: none
        bool glowShaped;
    };
    // The lit shaders' first lights and the ambient light, as the view uniforms take them.
    struct Lights {
        float positions[4 * Light::kMaxLights] = {}, colors[3 * Light::kMaxLights] = {}, ranges[Light::kMaxLights] = {};
        int count = 0;
        Color ambient;
    };
    struct View {
        Matrix4x4 viewProjection;
        Vector3 position;
        Lights lights;
    };
    static View ViewOf(const Camera& camera);
    void Collect(const Camera& camera, const Matrix4x4& viewProjection, Vector3 eye);
    void PrepareEnvironments(const MeshProgram& program, const Material& material);
    void SetViewUniforms(const MeshProgram& program, const View& view) const;
    void SetMaterialUniforms(const MeshProgram& program, const Material& material);

    const Programs& programs_;
    GLResources& resources_;
    EnvironmentMaps& environments_;
    std::vector<Draw> draws_;   // kept between frames for its capacity
    Matrix4x4 viewProjection_;  // of the camera Render drew last
    SubmissionPacer pacer_;
    int drawCount_ = 0;
};

}  // namespace engine
