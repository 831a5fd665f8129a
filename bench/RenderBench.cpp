// Frame time of the OpenGL back end against a bare draw loop of the same meshes with the same
// programs: 200 meshes of 1500 triangles (300k), offscreen on Mesa's software rasteriser, at
// 1280×720 and at 16×9 (where rasterising costs next to nothing, leaving the renderer's own CPU
// work). The bare loop sets the view once and per mesh only its matrices, vertex array and draw
// call, into the same half-float scene target, handing the driver its work in the renderer's
// batches (SubmissionPacer.h), then shows it with the same tone-mapping pass.
//
// Repetitions run interleaved in random order (so that drift of the shared machine spreads over
// both), each benchmark reported as median with min, max and spread ((max - min) / median) of wall
// time, of the main thread's CPU time ("CPU") and of the whole process's CPU time ("processCPU",
// ms, the rasteriser's threads included). At the end, each renderer benchmark over its bare loop: per
// repetition pair (the same round of the interleaving), median and range of the three ratios; CPU
// time is what a loaded machine distorts least. The heap is left as the app leaves it.
//
// BM_ScaleFrame is the scale case: 2000 meshes, 2M triangles; BM_ScaleBare the same meshes
// uploaded and drawn by the bare loop, what the driver alone takes. Their memory counters mean
// something only in a process of their own (see BM_ScaleFrame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <map>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

// The bare loop uses the back end's own programs and GPU buffers.
#include "../engine/src/GL/Batch2D.h"
#include "../engine/src/GL/EnvironmentMaps.h"
#include "../engine/src/GL/GLResources.h"
#include "../engine/src/GL/PostProcess.h"
#include "../engine/src/GL/Programs.h"
#include "../engine/src/GL/SubmissionPacer.h"
#include "../engine/src/Render/DrawingBackend.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Render/Light.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/RectTransform.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/Window.h"
#include "CarBundles.h"
#include "Helper/CameraHelper.h"
#include "Helper/QualityHelper.h"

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
            vertices.push_back({std::sin(theta) * std::cos(phi) * 0.5f, -std::cos(theta) * 0.5f,
                                std::sin(theta) * std::sin(phi) * 0.5f});
            uv.push_back(
                {static_cast<float>(i) / static_cast<float>(kAround), static_cast<float>(j) / static_cast<float>(kUp)});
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

// The scene, rebuilt for each benchmark: a camera, a light and 200 painted spheres (or that many of
// that many quads around and up) in rows of 20.
struct Scene {
    Scene(int width, int height, DisplayMode mode = DisplayMode::Offscreen, int meshes = kColumns * kRows,
          int around = 25, int up = 30) {
        Engine::Reset();
        Display::Open(mode, width, height);
        camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->GetTransform()->SetPosition(eye);
        SceneObject::Create("Light")->Add<Light>()->GetTransform()->SetRotation(Quaternion::Euler(30, 20, 0));
        paint = std::make_shared<Material>(*Shader::Find("CarPaint"));
        paint->SetColor({0.7f, 0.1f, 0.1f, 1});
        for (int i = 0; i < meshes; ++i) {
            const int r = i / kColumns, c = i % kColumns;
            SceneObject* part = SceneObject::Create("Part");
            part->GetTransform()->SetPosition({(static_cast<float>(c) - kColumns / 2.0f + 0.5f) * 0.8f,
                                               (static_cast<float>(r) - kRows / 2.0f + 0.5f) * 0.8f, 0});
            auto mesh = Sphere(around, up);
            part->Add<MeshSource>()->sharedMesh = mesh;
            part->Add<MeshRenderer>()->SetSharedMaterial(paint);
            parts.push_back(
                {mesh, Matrix4x4::TRS(part->GetTransform()->Position(), Quaternion::Identity(), Vector3::One())});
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
    // Moves the camera back and forth by a hair from `eye`, so that every frame shows something new and is drawn.
    void Nudge() {
        nudged_ = !nudged_;
        camera->GetTransform()->SetPosition(eye + Vector3{0, 0, nudged_ ? -0.001f : 0});
    }
    Vector3 eye{0, 0, -14};
    Camera* camera = nullptr;
    std::shared_ptr<Material> paint;
    std::vector<Part> parts;

private:
    bool nudged_ = false;
};

// CPU seconds of every thread of the process.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the benchmark's loop, counting the process's CPU time per frame.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    double start = ProcessSeconds();
    for (auto _ : state) frame();
    state.counters["processCPU"] =
        benchmark::Counter((ProcessSeconds() - start) * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_EngineFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Engine::Tick();
    TimeFrames(state, [&scene] {
        scene.Nudge();
        Engine::Tick();
        glFinish();
    });
}

// The bare loop: the renderer's car-paint program, its GPU copies of the meshes and its scene
// target and tone-mapping pass, driven by hand.
class BareDraw {
public:
    struct Part {
        const GLMesh* mesh;
        Matrix4x4 model;
    };

    // Interface quads drawn over the tone-mapped scene: corners as Batch2D takes them, a colour.
    struct Quad {
        Vector2 corners[4];
        Rgba8 color;
    };

    // With samples > 1 the scene is drawn multisampled and resolved before the tone mapping; a window
    // is shown a copy of the frame, as the renderer shows it.
    BareDraw(int width, int height, int samples = 1, bool window = false)
        : width_(width),
          height_(height),
          samples_(samples),
          window_(window),
          environments_(resources_),
          batch_(programs_.Flat()) {
        sceneTarget_ = samples > 1 ? CreateMultisampledTarget(width, height, samples)
                                   : CreateTarget(width, height, 24, TargetFormat::Float16);
        if (samples > 1) readTarget_ = CreateTarget(width, height, 0, TargetFormat::Float16);
        frame_ = CreateTarget(width, height, 0);
        glGenVertexArrays(1, &emptyVertexArray_);
    }
    ~BareDraw() {
        for (GLTarget* target : {&depthTarget_, &smoothTarget_, &quarter_[0], &quarter_[1]}) DestroyTarget(*target);
        glDeleteVertexArrays(1, &emptyVertexArray_);
        DestroyTarget(frame_);
        DestroyTarget(readTarget_);
        DestroyTarget(sceneTarget_);
    }
    std::vector<Quad> quads;
    // The screen effect after the scene, by the renderer's own stages and passes (PostProcess) driven by
    // hand; numbered as BM_HubEffect numbers them.
    enum class Effect { None = 0, Blur = 2, Smoothing = 3, FastSmoothing = 4, Occlusion = 5 };
    void SetEffect(Effect e) {
        effect_ = e;
        if (e == Effect::None || effects_) return;
        effects_ = std::make_unique<EffectPrograms>();
        const int qw = (width_ + kQuarter - 1) / kQuarter, qh = (height_ + kQuarter - 1) / kQuarter;
        depthTarget_ = CreateTarget(width_, height_, 24, TargetFormat::Float16);
        smoothTarget_ = CreateTarget(width_, height_, 0, TargetFormat::Float16);
        for (GLTarget& quarter : quarter_) quarter = CreateTarget(qw, qh, 0, TargetFormat::Float16);
    }
    // Uploads the mesh (a mesh that is not readable gives up its geometry, as in the renderer).
    void Add(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& model) {
        parts_.push_back({&resources_.Mesh(mesh), model});
    }

    void Draw(const Camera& camera, const Material& paint) {
        const MeshProgram& p = programs_.For(Shader::Lighting::CarPaint);
        const ResolveProgram& resolve = programs_.Resolve();
        Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
        Vector3 eye = camera.GetTransform()->Position();
        const float light[4] = {0.3f, 0.5f, -0.8f, 0}, lightColor[3] = {1, 1, 1};
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer);
        glViewport(0, 0, width_, height_);
        glClearColor(0.03f, 0.07f, 0.19f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CW);
        glUseProgram(p.program.Id());
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(p.ambient, 0.03f, 0.03f, 0.03f);
        glUniform1i(p.lightCount, 1);
        glUniform4fv(p.lightPosition, 1, light);
        glUniform3fv(p.lightColor, 1, lightColor);
        for (const auto& u : p.program.MaterialUniforms()) {
            using Kind = GLProgram::MaterialUniform::Kind;
            if (u.kind == Kind::Vector) glUniform4f(u.location, 0.45f, 0.01f, 0.01f, 1);
            if (u.kind == Kind::TextureTransform) glUniform4f(u.location, 1, 1, 0, 0);
            if (u.kind == Kind::Float) glUniform1f(u.location, paint.GetFloat(u.property));
            if (u.kind == Kind::Texture || u.kind == Kind::Environment)
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
            if (u.kind == Kind::Texture) {
                Vector4 c = paint.GetShader().FindProperty(u.property)->value;
                glBindTexture(GL_TEXTURE_2D, resources_.Solid(Rgba8::FromColor({c.x, c.y, c.z, c.w}), true));
            }
            if (u.kind == Kind::Environment) glBindTexture(GL_TEXTURE_CUBE_MAP, environments_.Black());
        }
        DrawParts(p.model, p.normalMatrix);
        pacer_.EndFrame();
        const GLTarget* read = &sceneTarget_;
        if (samples_ > 1) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readTarget_.framebuffer);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            read = &readTarget_;
        }
        read = ApplyEffect(*read, camera, viewProjection);
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
        glViewport(0, 0, width_, height_);
        glUseProgram(resolve.program.Id());
        glUniform1i(resolve.over, 0);
        glUniform1i(resolve.scene, 0);
        glUniform2f(resolve.scale, static_cast<float>(read->width) / static_cast<float>(width_),
                    static_cast<float>(read->height) / static_cast<float>(height_));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, read->color);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVertexArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (!quads.empty()) {
            const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            batch_.Begin(static_cast<float>(width_), static_cast<float>(height_));
            for (const Quad& q : quads) batch_.AddQuad(q.corners, uv, q.color, resources_.Solid({255, 255, 255, 255}));
            batch_.End();
        }
        if (window_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Window::SwapBuffers();
        }
        glFinish();
    }

private:
    using Shaders = PostProcess::Shaders;
    static constexpr int kQuarter = 4;
    // The effects' programs, with the locations of their uniforms.
    struct EffectPrograms {
        SurfaceProgram depth{Shaders::depthFragment};
        GLProgram occlusion{kFullViewportVertex, Shaders::occlusionFragment};
        GLProgram copy{kFullViewportVertex, Shaders::copyFragment};
        GLProgram gaussian{kFullViewportVertex, Shaders::gaussianFragment};
        GLProgram smooth{kFullViewportVertex, Shaders::smoothFragment};
        GLint occlusionDepth = occlusion.Location("uDepth"), pixelsPerUnit = occlusion.Location("uPixelsPerUnit");
        GLint copySource = copy.Location("uSource"), destinationSize = copy.Location("uDestinationSize"),
              tap = copy.Location("uTap"), gain = copy.Location("uGain");
        GLint gaussianSource = gaussian.Location("uSource"), direction = gaussian.Location("uDirection"),
              sigma = gaussian.Location("uSigma");
        GLint smoothSource = smooth.Location("uSource"), steps = smooth.Location("uSteps");
    };

    // Every part's every sub-mesh with its model matrix (and, where the program has one, normal matrix).
    void DrawParts(GLint model, GLint normalMatrix) {
        const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (const Part& part : parts_) {
            glUniformMatrix4fv(model, 1, GL_FALSE, part.model.m);
            if (normalMatrix >= 0) glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, normal);
            glBindVertexArray(part.mesh->vao);
            for (const GLMesh::SubMesh& sub : part.mesh->subMeshes) {
                glDrawElements(GL_TRIANGLES, sub.count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.first) * sizeof(uint32_t)));
                pacer_.Drew(sub.count / 3);
            }
        }
    }
    void Bind(const GLTarget& target) const {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
    }
    void Source(GLint uniform, GLuint texture) const {
        glUniform1i(uniform, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    void Triangle() const {
        glBindVertexArray(emptyVertexArray_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // The effect's passes on the resolved picture; gives the target that holds the result.
    const GLTarget* ApplyEffect(const GLTarget& picture, const Camera& camera, const Matrix4x4& viewProjection) {
        if (effect_ == Effect::None) return &picture;
        const EffectPrograms& e = *effects_;
        glDisable(GL_BLEND);
        switch (effect_) {
            case Effect::Occlusion: {
                Bind(depthTarget_);
                glClearColor(Shaders::farDepth, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glUseProgram(e.depth.program.Id());
                glUniformMatrix4fv(e.depth.viewProjection, 1, GL_FALSE, viewProjection.m);
                DrawParts(e.depth.model, -1);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                Bind(picture);
                glUseProgram(e.occlusion.Id());
                Source(e.occlusionDepth, depthTarget_.color);
                const float halfTan = std::tan(camera.fieldOfView * Math::PI / 360.0f);
                glUniform1f(e.pixelsPerUnit, static_cast<float>(height_) / (2 * halfTan));
                glEnable(GL_BLEND);
                glBlendFunc(GL_ZERO, GL_SRC_COLOR);
                Triangle();
                glDisable(GL_BLEND);
                return &picture;
            }
            case Effect::Smoothing:
            case Effect::FastSmoothing:
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                Bind(smoothTarget_);
                glUseProgram(e.smooth.Id());
                Source(e.smoothSource, picture.color);
                glUniform1i(e.steps,
                            effect_ == Effect::FastSmoothing ? Shaders::fastSmoothSteps : Shaders::smoothSteps);
                Triangle();
                return &smoothTarget_;
            case Effect::Blur: {
                // The menu backdrop's radius 5, in 1/180 of the picture's height.
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                Bind(quarter_[0]);
                glUseProgram(e.copy.Id());
                Source(e.copySource, picture.color);
                glUniform2f(e.destinationSize, static_cast<float>(quarter_[0].width),
                            static_cast<float>(quarter_[0].height));
                glUniform2f(e.tap, 1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
                glUniform1f(e.gain, 1);
                Triangle();
                glUseProgram(e.gaussian.Id());
                glUniform1f(e.sigma, std::max(5 * static_cast<float>(height_) / 180 / kQuarter, 0.5f));
                for (int pass = 0; pass < 2; ++pass) {
                    Bind(quarter_[1 - pass]);
                    Source(e.gaussianSource, quarter_[pass].color);
                    glUniform2f(e.direction, pass == 0 ? 1.0f : 0.0f, pass == 0 ? 0.0f : 1.0f);
                    Triangle();
                }
                return &quarter_[0];
            }
            case Effect::None: break;
        }
        return &picture;
    }

    int width_, height_, samples_;
    bool window_;
    Programs programs_;
    GLResources resources_;
    EnvironmentMaps environments_;
    Batch2D batch_;
    GLTarget sceneTarget_, readTarget_, frame_;
    Effect effect_ = Effect::None;
    std::unique_ptr<EffectPrograms> effects_;
    GLTarget depthTarget_, smoothTarget_, quarter_[2];
    GLuint emptyVertexArray_ = 0;
    SubmissionPacer pacer_;
    std::vector<Part> parts_;
};

void BM_BareDrawLoop(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Scene scene(width, height);
    BareDraw bare(width, height);
    for (const auto& part : scene.parts) bare.Add(part.mesh, part.model);
    TimeFrames(state, [&] { bare.Draw(*scene.camera, *scene.paint); });
}

// The app's real frame, as the hub draws it in a window: the generated car assembled from its cached
// bundles as CarHelper::Load builds it, seen by the scene camera from the hub's default view (yaw 205,
// pitch 5, 6.5 from the target 0.6 above the ground, field of view 30) multisampled 4 times, and the
// interface camera over a canvas of 60 panels, at 1280×720. BM_HubFrame draws a frame that changed (the
// camera moved); BM_HubIdleFrame one that shows what the last one showed, which the renderer leaves out;
// BM_HubBare does the same passes by hand: the car's meshes multisampled in one program (the floor of
// drawing them), resolve, tone mapping, the panels, the copy into the window.
bench::CarBundles& CarCache() {
    static bench::CarBundles cache;
    return cache;
}

struct HubScene {
    // A benchmark whose car was not assembled ends with an error.
    explicit HubScene(benchmark::State& state) : scene(1280, 720, DisplayMode::Window, 0) {
        cache.Prepare();
        if (!cache.LoadCar()) state.SkipWithError("the car was not assembled");
        const Vector3 target{0, 0.6f, 0};
        const Quaternion view = Quaternion::Euler(5, 205, 0);
        scene.eye = target - view * Vector3::Forward() * 6.5f;
        scene.camera->GetTransform()->SetRotation(view);
        scene.camera->GetTransform()->SetPosition(scene.eye);
        scene.camera->fieldOfView = 30;
        scene.camera->nearClipPlane = 0.1f;
        for (MeshRenderer* renderer :
             CarHelper::Car ? CarHelper::Car->GetAllInChildren<MeshRenderer>() : std::vector<MeshRenderer*>{})
            if (const auto* source = renderer->GetSceneObject()->Get<MeshSource>(); source && source->sharedMesh)
                scene.parts.push_back({source->sharedMesh, renderer->GetTransform()->LocalToWorldMatrix()});
        Camera* ui = SceneObject::Create("UICamera")->Add<Camera>();
        ui->clearFlags = CameraClear::Depth;
        ui->cullingMask = 1 << kUILayer;
        ui->depth = 10;
        SceneObject* canvas = SceneObject::Create("UICanvas", nullptr, true);
        canvas->SetLayer(kUILayer);
        canvas->Add<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvas->Get<Canvas>()->worldCamera = ui;
        for (int i = 0; i < kPanels; ++i) {
            SceneObject* panel = SceneObject::Create("Panel", canvas->GetTransform(), true);
            panel->SetLayer(kUILayer);
            auto* rect = static_cast<RectTransform*>(panel->GetTransform());
            const float x = static_cast<float>(i % 6) / 6, y = static_cast<float>(i / 6) / 10;
            rect->SetAnchorMin({x, y});
            rect->SetAnchorMax({x + 0.12f, y + 0.06f});
            rect->SetSizeDelta({0, 0});
            panel->Add<Image>()->color = {0.12f, 0.14f, 0.17f, 0.6f};
        }
        Engine::Tick();
    }
    // The panels' quads, as the interface draws them.
    std::vector<BareDraw::Quad> Quads() const {
        std::vector<BareDraw::Quad> quads;
        for (const Canvas* canvas : Canvas::ActiveCanvases())
            for (Image* image : canvas->GetSceneObject()->GetAllInChildren<Image>()) {
                Vector3 c[4];
                image->GetRectTransform()->GetWorldCorners(c);
                quads.push_back(
                    {{Vector2(c[0]), Vector2(c[1]), Vector2(c[2]), Vector2(c[3])}, Rgba8::FromColor(image->color)});
            }
        return quads;
    }
    ~HubScene() { CarHelper::UnLoad(); }
    static constexpr int kPanels = 60, kUILayer = 5;
    // Made before the scene: writing the bundles into the cache starts from a clean engine.
    bench::CarBundles& cache = CarCache();
    Scene scene;
};

// Times frames of the hub that changed (the camera moved).
void TimeChangedFrames(benchmark::State& state, HubScene& hub) {
    TimeFrames(state, [&hub] {
        hub.scene.Nudge();
        Engine::Tick();
        glFinish();
    });
}

void BM_HubFrame(benchmark::State& state) {
    HubScene hub(state);
    TimeChangedFrames(state, hub);
}

void BM_HubIdleFrame(benchmark::State& state) {
    HubScene hub(state);
    TimeFrames(state, [] {
        Engine::Tick();
        glFinish();
    });
}

// The hub's frame by hand, with a screen effect or none.
void TimeHubBare(benchmark::State& state, BareDraw::Effect effect) {
    HubScene hub(state);
    BareDraw bare(1280, 720, 4, true);
    for (const auto& part : hub.scene.parts) bare.Add(part.mesh, part.model);
    bare.quads = hub.Quads();
    bare.SetEffect(effect);
    TimeFrames(state, [&] { bare.Draw(*hub.scene.camera, *hub.scene.paint); });
}

void BM_HubBare(benchmark::State& state) { TimeHubBare(state, BareDraw::Effect::None); }

// The hub frame at each render quality level (3 High, 2 Medium, 1 Low: the levels' own numbers), set as the app sets it.
void BM_HubQuality(benchmark::State& state) {
    HubScene hub(state);
    CameraHelper::Main = hub.scene.camera;
    QualityHelper::originWidth = 1280;
    QualityHelper::originHeight = 720;
    QualityHelper::SetQuality(static_cast<QualityHelper::Quality>(state.range(0)), false);
    TimeChangedFrames(state, hub);
    QualityHelper::SetQuality(QualityHelper::Quality::High, false);
    CameraHelper::Main = nullptr;
}

// The hub frame with one screen effect on: 1 bloom (a tenth of the meshes glowing), 2 the menu
// backdrop's blur, 3 edge smoothing, 4 its fast mode, 5 ambient occlusion, 6 depth of field.
void BM_HubEffect(benchmark::State& state) {
    HubScene hub(state);
    CameraEffects& effects = hub.scene.camera->effects;
    switch (state.range(0)) {
        case 1:
            effects.glow = true;
            for (SceneObject* root : SceneObject::Roots())
                if (auto* renderer = root->Get<MeshRenderer>(); renderer && root->GetInstanceID() % 10 == 0)
                    renderer->glowColor = {1, 0.9f, 0.7f, 1};
            break;
        case 2: effects.blurRadius = 5; break;
        case 3: effects.fastAntialiasing = true; break;
        case 4: effects.fastAntialiasing = effects.fastMode = true; break;
        case 5: effects.ambientOcclusion = true; break;
        case 6: effects.depthOfField = true; break;
        default: break;
    }
    TimeChangedFrames(state, hub);
}

// BM_HubEffect's passes by hand over BM_HubBare: 2 the menu blur, 3 edge smoothing, 4 in its fast
// mode, 5 ambient occlusion.
void BM_HubBareEffect(benchmark::State& state) { TimeHubBare(state, static_cast<BareDraw::Effect>(state.range(0))); }

// Resident memory in bytes: now (VmRSS) or at its peak (VmHWM), from /proc/self/status.
double Resident(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stod(line.substr(std::strlen(field) + 1)) * 1024;
    return 0;
}

// The scale case: 2000 meshes of 1000 triangles each (2M) in a 50 × 40 grid, all in view, from a
// camera at (0, 0, -40), at 1280×720.
constexpr int kScaleColumns = 50, kScaleRows = 40;
std::shared_ptr<Mesh> ScaleMesh(bool readable) {
    auto mesh = Sphere(20, 25);
    mesh->SetReadable(readable);
    return mesh;
}
Vector3 ScalePosition(int row, int column) {
    return {(static_cast<float>(column) - 24.5f) * 0.9f, (static_cast<float>(row) - 19.5f) * 0.9f, 0};
}
// The bytes of a mesh's own data: positions, normals, uvs and indices.
double MeshBytes(const Mesh& mesh) {
    return static_cast<double>(mesh.Vertices().size()) * (12 + 12 + 8) +
           static_cast<double>(mesh.GetTriangles(0).size()) * 4;
}

// Counts the growth of resident memory from now on: its peak over the meshes' bytes.
class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";  // restarts VmHWM from the current size
        before_ = Resident("VmRSS:");
    }
    void Report(benchmark::State& state, double meshBytes) const {
        state.counters["peak/meshes"] = (Resident("VmHWM:") - before_) / meshBytes;
        state.counters["meshMB"] = meshBytes / 1e6;
    }

private:
    double before_;
};

// Frame time, and the peak of resident memory the meshes and their frames added to an empty scene
// (the context, programs and targets exist), over the bytes of the meshes; static meshes (not
// readable), and readable ones that keep their copy. Meaningful in a process of its own
// (--benchmark_filter=BM_ScaleFrame/readable:0): freed memory of earlier benchmarks hides growth.
void BM_ScaleFrame(benchmark::State& state) {
    Engine::Reset();
    {
        Display::Open(DisplayMode::Offscreen, 1280, 720);
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -40});
        SceneObject::Create("Light")->Add<Light>()->GetTransform()->SetRotation(Quaternion::Euler(30, 20, 0));
        auto paint = std::make_shared<Material>(*Shader::Find("CarPaint"));
        Engine::Tick();
        PeakMemory peak;
        double meshBytes = 0;
        for (int r = 0; r < kScaleRows; ++r)
            for (int c = 0; c < kScaleColumns; ++c) {
                SceneObject* part = SceneObject::Create("Part");
                part->GetTransform()->SetPosition(ScalePosition(r, c));
                auto mesh = ScaleMesh(state.range(0) != 0);
                meshBytes += MeshBytes(*mesh);
                part->Add<MeshSource>()->sharedMesh = std::move(mesh);
                part->Add<MeshRenderer>()->SetSharedMaterial(paint);
            }
        Engine::Tick();
        TimeFrames(state, [] {
            Engine::Tick();
            glFinish();
        });
        peak.Report(state, meshBytes);
        state.counters["drawn"] = DrawingBackend::Installed()->MeshDrawsLastFrame();
        Display::Close();
    }
    Engine::Reset();
}
BENCHMARK(BM_ScaleFrame)->ArgName("readable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same static meshes uploaded and drawn by the bare loop: what the driver takes (its copy of
// each mesh, and what it holds of a frame being drawn) with next to nothing of the engine's.
// Meaningful in a process of its own (--benchmark_filter=BM_ScaleBare).
void BM_ScaleBare(benchmark::State& state) {
    Engine::Reset();
    {
        Display::Open(DisplayMode::Offscreen, 1280, 720);
        auto* camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -40});
        auto paint = std::make_shared<Material>(*Shader::Find("CarPaint"));
        Engine::Tick();
        BareDraw bare(1280, 720);
        PeakMemory peak;
        double meshBytes = 0;
        {
            std::vector<std::shared_ptr<Mesh>> meshes;
            for (int r = 0; r < kScaleRows; ++r)
                for (int c = 0; c < kScaleColumns; ++c) meshes.push_back(ScaleMesh(false));
            for (int i = 0; i < kScaleRows * kScaleColumns; ++i) {
                meshBytes += MeshBytes(*meshes[static_cast<size_t>(i)]);
                bare.Add(meshes[static_cast<size_t>(i)],
                         Matrix4x4::TRS(ScalePosition(i / kScaleColumns, i % kScaleColumns), Quaternion::Identity(),
                                        Vector3::One()));
            }
        }
        bare.Draw(*camera, *paint);
        TimeFrames(state, [&] { bare.Draw(*camera, *paint); });
        peak.Report(state, meshBytes);
        Display::Close();
    }
    Engine::Reset();
}
BENCHMARK(BM_ScaleBare)->Unit(benchmark::kMillisecond)->Iterations(20);

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double Spread(const std::vector<double>& v) {
    double median = Median(v);
    return median > 0 ? (Max(v) - Min(v)) / median : 0;
}

// 15 repetitions of at least half a second, with min, max and spread beside the median.
void Repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(15);
    b->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max)
        ->ComputeStatistics("spread", Spread, benchmark::StatisticUnit::kPercentage);
}
void Configure(benchmark::internal::Benchmark* b) { Repeated(b->Args({1280, 720})->Args({16, 9})); }
BENCHMARK(BM_EngineFrame)->Apply(Configure);
BENCHMARK(BM_BareDrawLoop)->Apply(Configure);

BENCHMARK(BM_HubFrame)->Apply(Repeated);
BENCHMARK(BM_HubIdleFrame)->Apply(Repeated);
BENCHMARK(BM_HubBare)->Apply(Repeated);
BENCHMARK(BM_HubQuality)->ArgName("level")->DenseRange(1, 3)->Apply(Repeated);
BENCHMARK(BM_HubEffect)->ArgName("effect")->DenseRange(1, 6)->Apply(Repeated);
BENCHMARK(BM_HubBareEffect)->ArgName("effect")->DenseRange(2, 5)->Apply(Repeated);

// Renderer benchmarks and the bare loops they are measured against.
constexpr std::pair<const char*, const char*> kPairs[] = {
    {"BM_EngineFrame", "BM_BareDrawLoop"}, {"BM_HubFrame", "BM_HubBare"},      {"BM_HubQuality", "BM_HubBare"},
    {"BM_HubEffect", "BM_HubFrame"},       {"BM_HubBareEffect", "BM_HubBare"}, {"BM_HubEffect", "BM_HubBareEffect"}};

// Shows aggregates (and single runs) on the console; keeps each repetition of the renderers and of
// the bare loops to compare them pair by pair at the end.
class PairingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool repetition = run.run_type == Run::RT_Iteration && run.repetitions > 1;
            if (!repetition) shown.push_back(run);
            const std::string& name = run.run_name.function_name;
            const bool paired = std::any_of(std::begin(kPairs), std::end(kPairs),
                                            [&](const auto& p) { return name == p.first || name == p.second; });
            if (!repetition || run.error_occurred || !paired) continue;
            auto process = run.counters.find("processCPU");
            times_[name][run.run_name.args][run.repetition_index] = {
                run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                process != run.counters.end() ? process->second.value : 0};
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    // Each renderer over its bare loop, per size: median and range of the ratios of paired repetitions.
    void PrintRatios() const {
        for (const auto& [rendererName, bareName] : kPairs) {
            auto renderer = times_.find(rendererName), bares = times_.find(bareName);
            if (renderer == times_.end() || bares == times_.end()) continue;
            for (const auto& [size, engine] : renderer->second) {
                // A bare loop without arguments stands beside every size of its renderer.
                auto bare = bares->second.find(size);
                if (bare == bares->second.end()) bare = bares->second.find("");
                if (bare == bares->second.end()) continue;
                std::vector<double> ratios[3];
                for (const auto& [repetition, e] : engine) {
                    auto b = bare->second.find(repetition);
                    if (b == bare->second.end()) continue;
                    ratios[0].push_back(e.wall / b->second.wall);
                    ratios[1].push_back(e.cpu / b->second.cpu);
                    ratios[2].push_back(e.process / b->second.process);
                }
                if (ratios[0].empty()) continue;
                std::printf("%s / %s%s%s, %zu pairs:", rendererName, bareName, size.empty() ? "" : " at ", size.c_str(),
                            ratios[0].size());
                const char* names[3] = {"wall", "main-thread CPU", "process CPU"};
                for (int i = 0; i < 3; ++i)
                    std::printf("%s %s %.3f (%.3f to %.3f)", i ? "," : "", names[i], Median(ratios[i]), Min(ratios[i]),
                                Max(ratios[i]));
                std::printf("\n");
            }
        }
    }

private:
    struct Times {
        double wall = 0, cpu = 0, process = 0;
    };
    // By benchmark, size and repetition.
    std::map<std::string, std::map<std::string, std::map<int64_t, Times>>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Interleaved repetitions unless asked otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string(a).starts_with("--benchmark_enable_random_interleaving");
        }))
        args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    PairingReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                    : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
}
