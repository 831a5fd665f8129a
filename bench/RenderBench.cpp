// Frame time of the OpenGL back end against a bare draw loop of the same meshes with the same
// programs: 200 meshes of 1500 triangles (300k), offscreen on Mesa's software rasteriser, at
// 1280×720 and at 16×9 (where rasterising costs next to nothing, leaving the renderer's own CPU
// work). The bare loop sets the view once and per mesh only its matrices, vertex array and draw
// call, into the same half-float scene target, then shows it with the same tone-mapping pass.
//
// Repetitions run interleaved in random order (so that drift of the shared machine spreads over
// both), each reported as median with min, max and spread ((max - min) / median). The heap is
// left as the app leaves it. BM_ScaleFrame is the scale case: 2000 meshes, 2M triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// The bare loop uses the back end's own programs and GPU buffers.
#include "../engine/src/GL/EnvironmentMaps.h"
#include "../engine/src/GL/GLResources.h"
#include "../engine/src/GL/Programs.h"
#include "../engine/src/Render/DrawingBackend.h"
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

constexpr int kColumns = 20, kRows = 10;

// A sphere of around × up quads (2 × around × up triangles), wound clockwise seen from outside.
std::shared_ptr<Mesh> Sphere(int kAround = 25, int kUp = 30) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(static_cast<size_t>((kAround + 1) * (kUp + 1)));
    uv.reserve(vertices.capacity());
    for (int j = 0; j <= kUp; ++j)
        for (int i = 0; i <= kAround; ++i) {
            float theta = Math::PI * static_cast<float>(j) / static_cast<float>(kUp);
            float phi = 2 * Math::PI * static_cast<float>(i) / static_cast<float>(kAround);
            vertices.push_back({std::sin(theta) * std::cos(phi) * 0.5f, -std::cos(theta) * 0.5f, std::sin(theta) * std::sin(phi) * 0.5f});
            uv.push_back({static_cast<float>(i) / static_cast<float>(kAround), static_cast<float>(j) / static_cast<float>(kUp)});
        }
    std::vector<uint32_t> triangles;
    triangles.reserve(static_cast<size_t>(6 * kAround * kUp));
    for (uint32_t j = 0; j < static_cast<uint32_t>(kUp); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(kAround); ++i) {
            uint32_t a = j * static_cast<uint32_t>(kAround + 1) + i, b = a + static_cast<uint32_t>(kAround) + 1;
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
    Scene(int width, int height) {
        Engine::Reset();
        Display::Open(DisplayMode::Offscreen, width, height);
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
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Engine::Tick();
    for (auto _ : state) {
        Engine::Tick();
        glFinish();
    }
    state.counters["triangles"] = 1500.0 * kColumns * kRows;
}

void BM_BareDrawLoop(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Scene scene(width, height);
    Programs programs;
    GLResources resources;
    EnvironmentMaps environments(resources);
    GLTarget sceneTarget = CreateTarget(width, height, 24, TargetFormat::Float16);
    GLTarget frame = CreateTarget(width, height, 0);
    GLuint emptyVertexArray = 0;
    glGenVertexArrays(1, &emptyVertexArray);
    const MeshProgram& p = programs.For(Shader::Lighting::CarPaint);
    const ResolveProgram& resolve = programs.resolve();
    std::vector<const GLMesh*> meshes;
    for (const auto& part : scene.parts) meshes.push_back(&resources.Mesh(part.mesh));
    Matrix4x4 viewProjection = scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix();
    const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float light[4] = {0.3f, 0.5f, -0.8f, 0}, lightColor[3] = {1, 1, 1};
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
        glViewport(0, 0, width, height);
        glClearColor(0.03f, 0.07f, 0.19f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CW);
        glUseProgram(p.program.id());
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform3f(p.cameraPosition, 0, 0, -14);
        glUniform3f(p.ambient, 0.03f, 0.03f, 0.03f);
        glUniform1i(p.lightCount, 1);
        glUniform4fv(p.lightPosition, 1, light);
        glUniform3fv(p.lightColor, 1, lightColor);
        for (const auto& u : p.program.materialUniforms()) {
            using Kind = GLProgram::MaterialUniform::Kind;
            if (u.kind == Kind::Vector) glUniform4f(u.location, 0.45f, 0.01f, 0.01f, 1);
            if (u.kind == Kind::TextureTransform) glUniform4f(u.location, 1, 1, 0, 0);
            if (u.kind == Kind::Float) glUniform1f(u.location, scene.paint->GetFloat(u.property));
            if (u.kind == Kind::Texture || u.kind == Kind::Environment) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            if (u.kind == Kind::Texture) {
                Vector4 c = scene.paint->shader().FindProperty(u.property)->value;
                glBindTexture(GL_TEXTURE_2D, resources.Solid(Rgba8::FromColor({c.x, c.y, c.z, c.w}), true));
            }
            if (u.kind == Kind::Environment) glBindTexture(GL_TEXTURE_CUBE_MAP, environments.Black());
        }
        for (size_t i = 0; i < meshes.size(); ++i) {
            glUniformMatrix4fv(p.model, 1, GL_FALSE, scene.parts[i].model.m);
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
            glBindVertexArray(meshes[i]->vao);
            glDrawElements(GL_TRIANGLES, meshes[i]->subMeshes[0].count, GL_UNSIGNED_INT, nullptr);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
        glUseProgram(resolve.program.id());
        glUniform1i(resolve.over, 0);
        glUniform1i(resolve.scene, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTarget.color);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFinish();
    }
    glDeleteVertexArrays(1, &emptyVertexArray);
    DestroyTarget(frame);
    DestroyTarget(sceneTarget);
}

// Resident memory in bytes: now (VmRSS) or at its peak (VmHWM), from /proc/self/status.
double Resident(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stod(line.substr(std::strlen(field) + 1)) * 1024;
    return 0;
}

// 2000 meshes of 1000 triangles each (2M) in a 50 × 40 grid, all in view: frame time, and the
// peak of resident memory the meshes and their frames added to an empty scene, over the bytes of
// the meshes (positions, normals, uvs and indices); static meshes (not readable), and readable ones
// that keep their copy. Meaningful in a process of its own (--benchmark_filter=Scale/readable:0):
// freed memory of earlier benchmarks hides growth.
void BM_ScaleFrame(benchmark::State& state) {
    Engine::Reset();
    double meshBytes = 0;
    {
        // The baseline: an empty scene drawn once (the context, programs and targets exist).
        Display::Open(DisplayMode::Offscreen, 1280, 720);
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->transform()->SetPosition({0, 0, -40});
        SceneObject::Create("Light")->Add<Light>()->transform()->SetRotation(Quaternion::Euler(30, 20, 0));
        auto paint = std::make_shared<Material>(*Shader::Find("CarPaint"));
        Engine::Tick();
        std::ofstream("/proc/self/clear_refs") << "5";  // restarts VmHWM from the current size
        double before = Resident("VmRSS:");
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 50; ++c) {
                SceneObject* part = SceneObject::Create("Part");
                part->transform()->SetPosition({(static_cast<float>(c) - 24.5f) * 0.9f, (static_cast<float>(r) - 19.5f) * 0.9f, 0});
                auto mesh = Sphere(20, 25);
                mesh->SetReadable(state.range(0) != 0);
                meshBytes += static_cast<double>(mesh->vertices().size()) * (12 + 12 + 8) + static_cast<double>(mesh->GetTriangles(0).size()) * 4;
                part->Add<MeshSource>()->sharedMesh = std::move(mesh);
                part->Add<MeshRenderer>()->SetSharedMaterial(paint);
            }
        Engine::Tick();
        for (auto _ : state) {
            Engine::Tick();
            glFinish();
        }
        state.counters["peak/meshes"] = (Resident("VmHWM:") - before) / meshBytes;
        state.counters["meshMB"] = meshBytes / 1e6;
        state.counters["drawn"] = DrawingBackend::Installed()->meshDrawsLastFrame();
        Display::Close();
    }
    Engine::Reset();
}
BENCHMARK(BM_ScaleFrame)->ArgName("readable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double Spread(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    return median > 0 ? (sorted.back() - sorted.front()) / median : 0;
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({16, 9})->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(15)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", Min)->ComputeStatistics("max", Max)->ComputeStatistics("spread", Spread, benchmark::StatisticUnit::kPercentage);
}
BENCHMARK(BM_EngineFrame)->Apply(Configure);
BENCHMARK(BM_BareDrawLoop)->Apply(Configure);

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions unless asked otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) { return std::string(a).starts_with("--benchmark_enable_random_interleaving"); }))
        args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
