// Frame time of the OpenGL back end against a bare draw loop of the same meshes with the same
// program: 200 meshes of 1500 triangles (300k) at 1280×720, offscreen on Mesa's software rasteriser.
// The bare loop sets the view once and per mesh only its matrices, vertex array and draw call.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>

// The bare loop uses the back end's own programs and GPU buffers.
#include "../engine/src/GL/GLResources.h"
#include "../engine/src/GL/Programs.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kColumns = 20, kRows = 10;

// A sphere of 25 × 30 quads: 1500 triangles, wound clockwise seen from outside.
std::shared_ptr<Mesh> Sphere() {
    constexpr int kAround = 25, kUp = 30;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int j = 0; j <= kUp; ++j)
        for (int i = 0; i <= kAround; ++i) {
            float theta = Math::PI * static_cast<float>(j) / kUp, phi = 2 * Math::PI * static_cast<float>(i) / kAround;
            vertices.push_back({std::sin(theta) * std::cos(phi) * 0.5f, -std::cos(theta) * 0.5f, std::sin(theta) * std::sin(phi) * 0.5f});
            uv.push_back({static_cast<float>(i) / kAround, static_cast<float>(j) / kUp});
        }
    std::vector<uint32_t> triangles;
    for (uint32_t j = 0; j < kUp; ++j)
        for (uint32_t i = 0; i < kAround; ++i) {
            uint32_t a = j * (kAround + 1) + i, b = a + kAround + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// The scene, rebuilt for each benchmark: a camera, a light and 200 painted spheres.
struct Scene {
    Scene() {
        Engine::Reset();
        Display::Open(DisplayMode::Offscreen, kWidth, kHeight);
        camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->transform()->SetPosition({0, 0, -14});
        SceneObject::Create("Light")->Add<Light>()->transform()->SetRotation(Quaternion::Euler(30, 20, 0));
        paint = std::make_shared<Material>(*Shader::Find("CarPaint"));
        paint->SetColor({0.7f, 0.1f, 0.1f, 1});
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                SceneObject* part = SceneObject::Create("Part");
                part->transform()->SetPosition({(static_cast<float>(c) - kColumns / 2.0f + 0.5f) * 0.8f,
                                                (static_cast<float>(r) - kRows / 2.0f + 0.5f) * 0.8f, 0});
                auto mesh = Sphere();
                part->Add<MeshSource>()->sharedMesh = mesh;
                part->Add<MeshRenderer>()->SetSharedMaterial(paint);
                parts.push_back({mesh, Matrix4x4::TRS(part->transform()->Position(), Quaternion::identity(), Vector3::one())});
            }
    }
    ~Scene() {
        Display::Close();
        Engine::Reset();
    }
    struct Part {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 model;
    };
    Camera* camera = nullptr;
    std::shared_ptr<Material> paint;
    std::vector<Part> parts;
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    Engine::Tick();
    for (auto _ : state) {
        Engine::Tick();
        glFinish();
    }
    state.counters["triangles"] = 1500.0 * kColumns * kRows;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BareDrawLoop(benchmark::State& state) {
    Scene scene;
    Programs programs;
    GLResources resources;
    GLTarget target = CreateTarget(kWidth, kHeight, 24);
    const MeshProgram& p = programs.For(Shader::Lighting::CarPaint);
    std::vector<const GLMesh*> meshes;
    for (const auto& part : scene.parts) meshes.push_back(&resources.Mesh(part.mesh));
    Matrix4x4 viewProjection = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix();
    const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float light[4] = {0.3f, 0.5f, -0.8f, 0}, lightColor[3] = {1, 1, 1};
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.19f, 0.3f, 0.47f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CW);
        glUseProgram(p.program.id());
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform3f(p.cameraPosition, 0, 0, -14);
        glUniform3f(p.ambient, 0.2f, 0.2f, 0.2f);
        glUniform1i(p.lightCount, 1);
        glUniform4fv(p.lightPosition, 1, light);
        glUniform3fv(p.lightColor, 1, lightColor);
        for (const auto& u : p.program.materialUniforms()) {
            if (u.kind == GLProgram::MaterialUniform::Kind::Vector) glUniform4f(u.location, 0.7f, 0.1f, 0.1f, 1);
            if (u.kind == GLProgram::MaterialUniform::Kind::TextureTransform) glUniform4f(u.location, 1, 1, 0, 0);
            if (u.kind == GLProgram::MaterialUniform::Kind::Float) glUniform1f(u.location, scene.paint->GetFloat(u.property));
            if (u.kind == GLProgram::MaterialUniform::Kind::Texture) {
                Vector4 c = scene.paint->shader().FindProperty(u.property)->value;
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D, resources.Solid(Rgba8::FromColor({c.x, c.y, c.z, c.w})));
            }
        }
        for (size_t i = 0; i < meshes.size(); ++i) {
            glUniformMatrix4fv(p.model, 1, GL_FALSE, scene.parts[i].model.m);
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
            glBindVertexArray(meshes[i]->vao);
            glDrawElements(GL_TRIANGLES, meshes[i]->subMeshes[0].count, GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    }
    DestroyTarget(target);
}
BENCHMARK(BM_BareDrawLoop)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    // Mesa frees its large per-frame buffers at the end of each frame; keep glibc from handing them
    // back to the system every time, which makes page faults, not drawing, the cost of a frame.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
