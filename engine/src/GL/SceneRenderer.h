// Engine-internal: draws the renderers a camera sees (its layers, bounds inside its frustum).
// Opaque queues first, front to back, then transparent queues, back to front; lower queues always
// draw first.
#pragma once

#include <utility>
#include <vector>

#include "EnvironmentMaps.h"
#include "GLResources.h"
#include "Programs.h"
#include "SubmissionPacer.h"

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
    void Render(const Camera& camera);
    // Mesh draw calls made since the counter was last taken.
    int TakeDrawCount() { return std::exchange(drawCount_, 0); }

private:
    struct Draw {
        int queue;
        float distance;  // from the camera to the renderer's centre
        const MeshProgram* program;
        const Material* material;
        const GLMesh* mesh;
        int subMesh;
        Matrix4x4 model;
    };
    struct View {
        Matrix4x4 viewProjection;
        Vector3 position;
    };
    void Collect(const Camera& camera, const Matrix4x4& viewProjection, Vector3 eye);
    void PrepareEnvironments(const MeshProgram& program, const Material& material);
    void SetViewUniforms(const MeshProgram& program, const View& view) const;
    void SetMaterialUniforms(const MeshProgram& program, const Material& material);

    const Programs& programs_;
    GLResources& resources_;
    EnvironmentMaps& environments_;
    std::vector<Draw> draws_;  // kept between frames for its capacity
    SubmissionPacer pacer_;
    int drawCount_ = 0;
};

}  // namespace engine
