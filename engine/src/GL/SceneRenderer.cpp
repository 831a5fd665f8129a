/*
 * Turns what a camera sees into a sorted list of draws and issues them as GL calls. Render, Sign
 * and SeesMeshes each take a fresh View of the camera and its lights and have Collect rebuild
 * draws_ from it, so the three agree on what is visible. DrawSurfaces collects nothing: it replays
 * draws_ with the viewProjection_ that Render stored. It therefore has to follow Render for the
 * same camera, with no Sign or SeesMeshes in between, since those replace draws_ but leave
 * viewProjection_ alone.
 */
#include "SceneRenderer.h"

#include <algorithm>

#include "Render/TransformMatrix.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"

namespace engine {

namespace {
// The inverse transpose keeps normals perpendicular to their surface under uneven scale: a model
// stretched by 2 along x scales the x of its normals by 0.5. The result is written column by
// column, the layout glUniformMatrix3fv expects without transposing.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 n = model.Inverse().Transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

// Opaque draws front to back, so that hidden surfaces fail the depth test early; equally far ones
// grouped by program and material.
bool DrawsBefore(const auto& a, const auto& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Blending needs the farther surface in place first. Equally far transparent draws compare as
    // equal here, and the stable sort in Collect then keeps the order they were gathered in.
    if (RenderQueue::IsTransparent(a.queue)) return a.distance > b.distance;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.program != b.program) return a.program < b.program;
    return a.material < b.material;
}

// Whether a box in model space lies wholly outside one of the clip volume's planes.
bool OutsideFrustum(const Bounds& bounds, const Matrix4x4& modelViewProjection) {
    // The corners stay in clip space, before the division by w, so corners behind the camera need
    // no special case.
    Vector3 c = bounds.center, e = bounds.extents;
    float clip[8][4];
    for (int i = 0; i < 8; ++i) {
        Vector3 p{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
        for (int r = 0; r < 4; ++r)
            clip[i][r] = modelViewProjection(r, 0) * p.x + modelViewProjection(r, 1) * p.y +
                         modelViewProjection(r, 2) * p.z + modelViewProjection(r, 3);
    }
    // -w <= x, y, z <= w
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // A box is rejected only if all eight corners lie beyond the same plane. With side 1
            // on the x axis, a corner with x = 5 and w = 3 is outside, as 5 > 3; with side -1 it
            // is not, as -5 > 3 fails. A box near a frustum corner can pass although it is
            // invisible, but a visible one is not dropped.
            bool allOutside = true;
            for (int i = 0; i < 8 && allOutside; ++i) allOutside = side * clip[i][axis] > clip[i][3];
            if (allOutside) return true;
        }
    return false;
}
}  // namespace

// Rebuilds draws_ from scratch. The entries hold plain pointers to materials, GPU meshes and
// programs, so the list is good only while those objects live.
void SceneRenderer::Collect(const Camera& camera, const Matrix4x4& viewProjection, Vector3 eye) {
    draws_.clear();
    for (const Renderer* renderer : Renderer::EnabledRenderers()) {
        // A layer is a bit index into the mask: layer 3 is seen when the bit of value 8 is set.
        if (!(camera.cullingMask & (1 << renderer->GetSceneObject()->Layer()))) continue;
        std::shared_ptr<const Mesh> mesh = renderer->RenderedMesh();
        const auto& materials = renderer->SharedMaterials();
        if (!mesh || mesh->SubMeshCount() == 0 || materials.empty()) continue;
        Matrix4x4 model = LocalToWorldMatrix(*renderer->Placement());
        if (OutsideFrustum(mesh->GetBounds(), viewProjection * model)) continue;
        const GLMesh& gpu = resources_.Mesh(mesh);
        // One distance, to the centre of the mesh's bounds, serves all submeshes of a renderer, so
        // its opaque draws within one queue tie and are ordered by program and material.
        float distance = Vector3::Distance(eye, model.MultiplyPoint3x4(mesh->GetBounds().center));
        // A glow without alpha becomes the clear colour, whose zero alpha is what DrawSurfaces
        // tests to tell glowing draws from others.
        const Color glow = renderer->glowColor.a > 0 ? renderer->glowColor.Linear() : Color::Clear();
        for (size_t i = 0; i < materials.size(); ++i) {
            const Material* material = materials[i].get();
            if (!material) continue;
            // Surplus materials draw the last submesh again: three materials on two submeshes use
            // submeshes 0, 1 and 1. With fewer materials than submeshes, the remaining submeshes
            // are not drawn.
            int subMesh = std::min(static_cast<int>(i), mesh->SubMeshCount() - 1);
            const auto normalMap =
                material->GetTexture("_BumpMap") ? Programs::NormalMap::Given : Programs::NormalMap::None;
            const MeshProgram& program = programs_.For(material->GetShader().GetLighting(), normalMap);
            PrepareEnvironments(program, *material);
            draws_.push_back({material->GetRenderQueue(), distance, &program, material, &gpu, subMesh, model, glow,
                              renderer->glowShaped});
        }
    }
    // The sort has to be stable, as DrawsBefore leaves ties between transparent draws undecided
    // and they would otherwise be free to swap from frame to frame.
    std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) { return DrawsBefore(a, b); });
}

// Environments are prefiltered before drawing starts: that draws with programs of its own.
void SceneRenderer::PrepareEnvironments(const MeshProgram& program, const Material& material) {
    // The result of the lookup is dropped here; SetMaterialUniforms asks for the same picture
    // again when it binds the cube map.
    for (const auto& u : program.program.MaterialUniforms())
        if (u.kind == GLProgram::MaterialUniform::Kind::Environment)
            if (auto picture = material.GetTexture(u.property)) environments_.For(picture);
}

// Gathers the per-camera values once, so that each program used in the pass gets the same ones.
// Light slots that stay unused remain zero, which also keeps Sign from adding stray values.
SceneRenderer::View SceneRenderer::ViewOf(const Camera& camera) {
    View view{camera.ProjectionMatrix() * camera.WorldToCameraMatrix(), camera.GetTransform()->Position(), {}};
    Lights& l = view.lights;
    l.ambient = SceneLighting::ambientLight.Linear();
    for (const Light* light : Light::EnabledLights()) {
        // Lights past the limit are dropped in the order of the enabled list, not by distance or
        // brightness.
        if (l.count == Light::kMaxLights) break;
        bool point = light->type == LightType::Point;
        // The fourth component tells the kinds apart: 1 with a position for a point light, 0 for
        // any other, whose vector points towards the light, against its forward direction.
        Vector3 v = point ? light->GetTransform()->Position() : -light->GetTransform()->Forward();
        float* pos = &l.positions[4 * l.count];
        pos[0] = v.x, pos[1] = v.y, pos[2] = v.z, pos[3] = point ? 1.0f : 0.0f;
        float* col = &l.colors[3 * l.count];
        Color c = light->color.Linear();
        // Intensity scales the colour after its conversion to linear, so doubling it doubles the
        // light.
        col[0] = c.r * light->intensity, col[1] = c.g * light->intensity, col[2] = c.b * light->intensity;
        // The floor keeps a range of zero or less from reaching the shader.
        l.ranges[l.count] = std::max(light->range, 1e-3f);
        ++l.count;
    }
    return view;
}

void SceneRenderer::SetViewUniforms(const MeshProgram& p, const View& view) const {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(p.cameraPosition, view.position.x, view.position.y, view.position.z);
    const Lights& l = view.lights;
    glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform1i(p.lightCount, l.count);
    glUniform4fv(p.lightPosition, Light::kMaxLights, l.positions);
    glUniform3fv(p.lightColor, Light::kMaxLights, l.colors);
    glUniform1fv(p.lightRange, Light::kMaxLights, l.ranges);
}

void SceneRenderer::SetMaterialUniforms(const MeshProgram& p, const Material& material) {
    using Kind = GLProgram::MaterialUniform::Kind;
    for (const auto& u : p.program.MaterialUniforms()) {
        const ShaderProperty* declared = material.GetShader().FindProperty(u.property);
        switch (u.kind) {
            case Kind::Vector: {
                Vector4 v = material.GetVector(u.property);
                // Only properties declared as colours are converted to linear; other vectors are
                // plain numbers and must arrive unchanged.
                if (declared && declared->type == ShaderPropertyType::Color) {
                    Color c = Color{v.x, v.y, v.z, v.w}.Linear();
                    v = {c.r, c.g, c.b, c.a};
                }
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            }
            case Kind::Float: glUniform1f(u.location, material.GetFloat(u.property)); break;
            case Kind::TextureTransform: {
                Vector2 s = material.GetTextureScale(u.property), o = material.GetTextureOffset(u.property);
                // Scale goes in x and y, offset in z and w.
                glUniform4f(u.location, s.x, s.y, o.x, o.y);
                break;
            }
            case Kind::Environment: {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                auto picture = material.GetTexture(u.property);
                glBindTexture(GL_TEXTURE_CUBE_MAP, picture ? environments_.For(picture) : environments_.Black());
                break;
            }
            case Kind::Texture: {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                bool srgb = !declared || !declared->linearData;
                if (auto texture = material.GetTexture(u.property)) {
                    glBindTexture(GL_TEXTURE_2D, resources_.Texture(texture, srgb));
                } else {
                    // With no texture set, a solid one in the property's declared default colour
                    // is bound, so the sampler does not keep the texture of an earlier material.
                    Vector4 c = declared ? declared->value : Vector4{1, 1, 1, 1};
                    glBindTexture(GL_TEXTURE_2D, resources_.Solid(Rgba8::FromColor({c.x, c.y, c.z, c.w}), srgb));
                }
                break;
            }
        }
    }
}

void SceneRenderer::Render(const Camera& camera, const Rect& px) {
    auto x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
    auto w = static_cast<GLsizei>(px.width), h = static_cast<GLsizei>(px.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, which here protects the rest of the
    // target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The depth mask also governs glClear, so it must be on before depth is cleared.
    glDepthMask(GL_TRUE);
    // The background keeps its colour whatever its alpha (a capture may make it opaque later);
    // the scene target starts empty where the camera keeps what its target shows.
    Color bg = camera.clearFlags == CameraClear::SolidColor ? camera.backgroundColor.Linear() : Color::Clear();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | (camera.clearFlags == CameraClear::Nothing ? 0 : GL_DEPTH_BUFFER_BIT));
    glDisable(GL_SCISSOR_TEST);

    const View view = ViewOf(camera);
    // The depth, cull and blend state follows after Collect, because preparing environments may
    // draw and change GL state.
    Collect(camera, view.viewProjection, view.position);
    viewProjection_ = view.viewProjection;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied

    // Uniform values stay with their program. If the order is A, B, A, the view values of A are
    // set once and still hold on the return to it.
    std::vector<const MeshProgram*> viewSet;
    const MeshProgram* program = nullptr;
    const Material* material = nullptr;
    for (const Draw& d : draws_) {
        const GLMesh::SubMesh& range = d.mesh->subMeshes[static_cast<size_t>(d.subMesh)];
        if (range.count == 0) continue;
        if (d.program != program) {
            program = d.program;
            // Material uniforms belong to the program too, so the same material must be set again
            // after a switch.
            material = nullptr;
            glUseProgram(program->program.Id());
            if (std::find(viewSet.begin(), viewSet.end(), program) == viewSet.end()) {
                SetViewUniforms(*program, view);
                viewSet.push_back(program);
            }
        }
        if (d.material != material) {
            material = d.material;
            SetMaterialUniforms(*program, *material);
            bool blended = material->GetShader().GetBlend() == Shader::Blend::Alpha;
            if (blended)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            // Blended surfaces test depth but do not write it, so one cannot hide another drawn
            // after it.
            glDepthMask(blended ? GL_FALSE : GL_TRUE);
            glUniform1i(program->blended, blended ? 1 : 0);
        }
        float normal[9];
        NormalMatrix(d.model, normal);
        glUniformMatrix4fv(program->model, 1, GL_FALSE, d.model.m);
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
        // Front faces wind clockwise on screen; a mirroring transform reverses that.
        glFrontFace(d.model.Determinant3x3() < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(d.mesh->vao);
        ++drawCount_;
        // The last argument is an offset in bytes into the bound index buffer: a submesh starting
        // at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
        pacer_.Drew(range.count / 3);
    }
    pacer_.EndFrame();
    glBindVertexArray(0);
    // Left on for whoever clears depth next, as the last draw may have been a blended one.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The picture whose alpha shapes a glow, or none (the whole surface glows).
void SceneRenderer::BindGlowShape(const SurfaceProgram& p, const Material* material) {
    const std::shared_ptr<Texture> picture = material ? material->GetTexture("_MainTex") : nullptr;
    // Set on both paths, as the value from the previous draw would otherwise persist in the
    // program.
    glUniform1i(p.shaped, picture ? 1 : 0);
    if (!picture) return;
    const Vector2 s = material->GetTextureScale("_MainTex"), o = material->GetTextureOffset("_MainTex");
    glUniform4f(p.shapeTransform, s.x, s.y, o.x, o.y);
    glUniform1i(p.shape, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(picture));
}

bool SceneRenderer::DrawSurfaces(const SurfaceProgram& p, Surfaces which) {
    auto glows = [](const Draw& d) { return d.glow.a > 0; };
    // Leaves before touching any GL state when nothing glows, so the caller can skip the work that
    // would follow.
    if (which == Surfaces::Glowing && std::none_of(draws_.begin(), draws_.end(), glows)) return false;
    glUseProgram(p.program.Id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection_.m);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    for (const Draw& d : draws_) {
        const GLMesh::SubMesh& range = d.mesh->subMeshes[static_cast<size_t>(d.subMesh)];
        // See-through surfaces hide nothing behind them; glowing ones still glow.
        const bool glowing = which == Surfaces::Glowing && glows(d);
        // In the glowing pass, opaque surfaces without a glow are drawn as well, in the clear
        // colour, so that they hide the glows behind them.
        if (range.count == 0 || (!glowing && RenderQueue::IsTransparent(d.queue))) continue;
        // Premultiplied by alpha: a glow of (1, 0.5, 0) at alpha 0.5 is sent as (0.5, 0.25, 0,
        // 0.5).
        glUniform4f(p.color, d.glow.r * d.glow.a, d.glow.g * d.glow.a, d.glow.b * d.glow.a, d.glow.a);
        BindGlowShape(p, glowing && d.glowShaped ? d.material : nullptr);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, d.model.m);
        glFrontFace(d.model.Determinant3x3() < 0 ? GL_CCW : GL_CW);
        glBindVertexArray(d.mesh->vao);
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    return which == Surfaces::Glowing || !draws_.empty();
}

// Runs the whole collection and so replaces draws_.
bool SceneRenderer::SeesMeshes(const Camera& camera) {
    const View view = ViewOf(camera);
    Collect(camera, view.viewProjection, view.position);
    return !draws_.empty();
}

int SceneRenderer::Sign(const Camera& camera, FrameSignature& signature) {
    const View view = ViewOf(camera);
    Collect(camera, view.viewProjection, view.position);
    signature.Add(camera.PixelRect());
    signature.Add(camera.clearFlags);
    signature.Add(camera.backgroundColor);
    signature.Add(view.viewProjection);
    signature.Add(view.position);
    signature.Add(view.lights);
    using Kind = GLProgram::MaterialUniform::Kind;
    // Queue and distance are not added themselves; they count through the order of the draws and
    // the matrices.
    for (const Draw& d : draws_) {
        signature.Add(d.program);
        signature.Add(d.material);
        signature.Add(d.material->GetStamp());
        signature.Add(d.mesh);
        signature.Add(d.subMesh);
        signature.Add(d.model);
        signature.Add(d.glow);
        signature.Add(d.glowShaped);
        for (const auto& u : d.program->program.MaterialUniforms()) {
            if (u.kind != Kind::Texture && u.kind != Kind::Environment) continue;
            const std::shared_ptr<Texture> texture = d.material->GetTexture(u.property);
            // Added even when null, so that setting or removing a texture changes the signature.
            signature.Add(texture.get());
            if (!texture) continue;
            signature.Add(texture->filterMode);
            signature.Add(texture->wrapMode);
            // The pointer stays the same when an image's pixels are replaced, so its update count
            // has to tell.
            if (auto* image = dynamic_cast<const Texture2D*>(texture.get())) signature.Add(image->UpdateCount());
        }
    }
    return static_cast<int>(draws_.size());
}

}  // namespace engine
