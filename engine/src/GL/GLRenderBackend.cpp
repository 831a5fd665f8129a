/*
 * Draws the cameras and canvases into one off-screen picture, frame_, and leaves that picture
 * alone while nothing it depends on has changed. RenderFrame compares a fresh signature and the
 * resources' change count with those of the last drawing; only on a difference does DrawFrame run,
 * followed by Present. DrawCamera takes a camera through scene target, screen effects, Resolve,
 * interface and fade. The steps hand the bound frame buffer and viewport on to each other, so
 * their order matters. Drawing passes through Guarded, where the first GLFailure stops it for
 * good.
 */
#include "GLRenderBackend.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Render/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Window.h"

namespace engine {

namespace {
// A fifth combination of size and sample count evicts the least recently used one, so cameras
// cycling through more than four make their targets anew each time.
constexpr size_t kSceneTargetsKept = 4;
constexpr int kWindowSamples = 4;

GLuint NewVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return id;
}

// Position and size scale alike: {960, 0, 960, 1080} at 0.5 by 0.5 becomes {480, 0, 480, 540}.
Rect Scaled(const Rect& r, float sx, float sy) { return {r.x * sx, r.y * sy, r.width * sx, r.height * sy}; }
}  // namespace

// Members are built in the header's declaration order, not this list's. programs_, resources_ and
// environments_ must stay declared before the members that are handed them here.
GLRenderBackend::GLRenderBackend(Presentation presentation)
    : presentation_(presentation),
      emptyVertexArray_(NewVertexArray()),
      environments_(resources_),
      batch_(programs_.Flat()),
      scene_(programs_, resources_, environments_),
      post_(emptyVertexArray_),
      ui_(batch_, resources_) {}

GLRenderBackend::~GLRenderBackend() {
    DestroyTarget(frame_);
    for (SceneTarget& t : sceneTargets_) {
        DestroyTarget(t.drawn);
        DestroyTarget(t.read);
    }
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

// The vector doubles as a least-recently-used list. The returned reference points into it, and the
// next call may reorder or reallocate it, so finish with one target before asking for another.
const GLRenderBackend::SceneTarget& GLRenderBackend::SceneTargetFor(int width, int height, int samples) {
    auto it = std::find_if(sceneTargets_.begin(), sceneTargets_.end(), [&](const SceneTarget& t) {
        return t.drawn.width == width && t.drawn.height == height && t.drawn.samples == samples;
    });
    if (it != sceneTargets_.end()) {
        // Moves the hit to the back and keeps the others in order: a hit on B turns A B C D into A
        // C D B.
        std::rotate(it, it + 1, sceneTargets_.end());
        return sceneTargets_.back();
    }
    if (sceneTargets_.size() == kSceneTargetsKept) {
        DestroyTarget(sceneTargets_.front().drawn);
        DestroyTarget(sceneTargets_.front().read);
        sceneTargets_.erase(sceneTargets_.begin());
    }
    SceneTarget t;
    // A multisampled render buffer cannot be sampled as a texture, so a second target receives the
    // averaged colour; it needs no depth. With one sample, read stays empty and DrawCamera reads
    // drawn itself.
    if (samples > 1) {
        t.drawn = CreateMultisampledTarget(width, height, samples);
        t.read = CreateTarget(width, height, 0, TargetFormat::Float16);
    } else {
        t.drawn = CreateTarget(width, height, 24, TargetFormat::Float16);
    }
    sceneTargets_.push_back(t);
    return sceneTargets_.back();
}

void GLRenderBackend::DrawCamera(const Camera& camera) {
    // The reference stays valid while the scene adds further render textures, since an
    // unordered_map does not move its elements on insertion.
    const GLTarget& target = camera.targetTexture ? resources_.Target(camera.targetTexture) : frame_;
    const Rect px = camera.PixelRect();
    // A camera that clears to a colour takes the scene path even without meshes, because Resolve
    // is what lays its background into the target.
    if (camera.clearFlags == CameraClear::SolidColor || scene_.SeesMeshes(camera)) {
        // An antiAliasing of 0 becomes 1 and 16 becomes 8.
        int samples = camera.targetTexture                    ? std::clamp(camera.targetTexture->antiAliasing, 1, 8)
                      : presentation_ == Presentation::Window ? kWindowSamples
                                                              : 1;
        // The screen's 3D pictures are drawn at the render resolution and scaled up when shown.
        const bool scaled = !camera.targetTexture && GraphicsQuality::RenderWidth() > 0;
        const int width = scaled ? GraphicsQuality::RenderWidth() : target.width;
        const int height = scaled ? GraphicsQuality::RenderHeight() : target.height;
        // The viewport is given in target pixels and must follow the scene's resolution: for a
        // 1920-wide target drawn 960 wide, x and width halve.
        const Rect drawn = Scaled(px, static_cast<float>(width) / static_cast<float>(target.width),
                                  static_cast<float>(height) / static_cast<float>(target.height));
        const SceneTarget& scene = SceneTargetFor(width, height, samples);
        glBindFramebuffer(GL_FRAMEBUFFER, scene.drawn.framebuffer);
        scene_.Render(camera, drawn);
        const GLTarget* read = &scene.drawn;
        if (samples > 1) {
            // Resolving samples demands equal source and destination rectangles, so the current
            // viewport, already in whole pixels, serves as both.
            GLint v[4];
            glGetIntegerv(GL_VIEWPORT, v);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.drawn.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene.read.framebuffer);
            glBlitFramebuffer(v[0], v[1], v[0] + v[2], v[1] + v[3], v[0], v[1], v[0] + v[2], v[1] + v[3],
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            read = &scene.read;
        }
        // The callback lets the effects draw the scene's surfaces again with a program of their
        // own.
        const GLTarget& picture = post_.Apply(camera, *read, drawn, [this](const SurfaceProgram& p, Surfaces which) {
            return scene_.DrawSurfaces(p, which);
        });
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        Resolve(camera, picture, target.width, target.height);
    } else {
        // Its scene pass would lay a transparent picture over the target.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    }
    // Back to px, in target pixels: the interface is drawn at the target's full resolution even
    // when the scene was not.
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
               static_cast<GLsizei>(px.height));
    ui_.Render(&camera);
    DrawFade(camera);
}

void GLRenderBackend::Resolve(const Camera& camera, const GLTarget& picture, int width, int height) {
    const ResolveProgram& p = programs_.Resolve();
    const Rect px = camera.PixelRect();
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
               static_cast<GLsizei>(px.height));
    // Without a solid clear the picture is blended as premultiplied alpha, source + target * (1 -
    // alpha): 0.3 with alpha 0.5 over 0.8 gives 0.7, and an empty pixel leaves the target as it
    // was.
    bool over = camera.clearFlags != CameraClear::SolidColor;
    glUseProgram(p.program.Id());
    glUniform1i(p.over, over ? 1 : 0);
    glUniform1i(p.scene, 0);
    glUniform2f(p.scale, static_cast<float>(picture.width) / static_cast<float>(width),
                static_cast<float>(picture.height) / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture.color);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (over) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    // The core profile refuses to draw without a bound vertex array, even when no attribute is
    // read.
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// One quad over the camera's viewport, which scene_ left bound.
void GLRenderBackend::DrawFade(const Camera& camera) {
    if (camera.fadeColor.a <= 0) return;
    Vector2 unit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    batch_.Begin(1, 1);
    batch_.AddQuad(unit, unit, Rgba8::FromColor(camera.fadeColor), resources_.Solid({255, 255, 255, 255}));
    batch_.End();
}

// Only GLFailure is caught; other exceptions pass through to the caller. Nothing here clears
// failure_, so later calls return at once.
template <class Draw>
void GLRenderBackend::Guarded(Draw draw) {
    if (!failure_.empty()) return;
    try {
        draw();
    } catch (const GLFailure& e) {
        failure_ = e.what();
        Debug::LogError("Rendering stopped: " + failure_);
    }
}

void GLRenderBackend::RenderFrame() {
    Guarded([this] {
        // Runs on skipped frames too, so memory of vanished assets is freed while the picture
        // stands still.
        resources_.CollectExpired();
        environments_.CollectExpired();
        ui_.BeginFrame();
        const uint64_t signature = Sign();
        // This return leaves only the lambda; window events are still polled below.
        if (frame_.framebuffer != 0 && !drawnOver_ && signature == drawnSignature_ &&
            resources_.Changes() == drawnChanges_)
            return;
        DrawFrame();
        drawnSignature_ = signature;
        // Read after drawing, because drawing itself uploads assets and raises the count. An
        // earlier value would make the next frame look changed.
        drawnChanges_ = resources_.Changes();
        drawnOver_ = false;
        ++framesDrawn_;
        Present();
    });
    // Stands outside the block above so that events are polled even after a failure. The kept
    // frame is copied again without being redrawn.
    if (presentation_ == Presentation::Window && Window::PollEvents()) Guarded([this] { Present(); });
}

// Whatever DrawFrame's result depends on must be added here or counted by resources_.Changes();
// otherwise a change to it stays invisible until something else forces a redraw.
uint64_t GLRenderBackend::Sign() {
    FrameSignature signature;
    signature.Add(Screen::Width());
    signature.Add(Screen::Height());
    signature.Add(GraphicsQuality::RenderWidth());
    signature.Add(GraphicsQuality::RenderHeight());
    // Present scales the frame to the window's pixels, so a new window size must count as a change
    // even when the screen size stays.
    if (presentation_ == Presentation::Window) {
        signature.Add(Window::PixelWidth());
        signature.Add(Window::PixelHeight());
    }
    std::vector<Camera*> cameras = Camera::AllCameras();
    auto sign = [&](const Camera& camera) {
        signature.Add(&camera);
        if (const auto& target = camera.targetTexture) {
            signature.Add(target.get());
            signature.Add(target->Width());
            signature.Add(target->Height());
            signature.Add(target->antiAliasing);
        }
        signature.Add(scene_.Sign(camera, signature));
        ui_.Sign(&camera, signature);
        signature.Add(camera.fadeColor);
        const CameraEffects& effects = camera.effects;
        signature.Add(effects.postProcessLayer);
        signature.Add(effects.glow);
        signature.Add(effects.blurRadius);
        signature.Add(effects.fastAntialiasing);
        signature.Add(effects.fastMode);
        signature.Add(effects.ambientOcclusion);
        signature.Add(effects.depthOfField);
        signature.Add(effects.focusDistance);
        signature.Add(effects.focusRange);
    };
    for (const Camera* camera : cameras)
        if (camera->targetTexture) sign(*camera);
    for (const Camera* camera : cameras)
        if (!camera->targetTexture) sign(*camera);
    ui_.Sign(nullptr, signature);
    return signature.GetValue();
}

void GLRenderBackend::DrawFrame() {
    scene_.TakeDrawCount();  // of cameras drawn on demand since
    int w = Screen::Width(), h = Screen::Height();
    if (frame_.width != w || frame_.height != h) {
        DestroyTarget(frame_);
        frame_ = CreateTarget(w, h, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    std::vector<Camera*> cameras = Camera::AllCameras();
    // Cameras with a target texture go first so that the others can show this frame's texture, not
    // the last one's.
    for (const Camera* camera : cameras)
        if (camera->targetTexture) DrawCamera(*camera);
    for (const Camera* camera : cameras)
        if (!camera->targetTexture) DrawCamera(*camera);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    glViewport(0, 0, w, h);
    ui_.Render(nullptr);
    meshDraws_ = scene_.TakeDrawCount();
}

// Before the first RenderFrame there is no frame to draw into, so a camera without a target
// texture does nothing. Setting drawnOver_ makes the next RenderFrame draw even if its signature
// matches.
void GLRenderBackend::RenderCamera(const Camera& camera) {
    if (!camera.targetTexture && frame_.framebuffer == 0) return;
    Guarded([&] { DrawCamera(camera); });
    // The frame or a texture it shows holds another picture now.
    drawnOver_ = true;
}

void GLRenderBackend::Present() {
    if (presentation_ != Presentation::Window) return;
    int w = Window::PixelWidth(), h = Window::PixelHeight();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering matters when the sizes differ, as when a 1280x720 frame fills 2560x1440
    // window pixels.
    glBlitFramebuffer(0, 0, frame_.width, frame_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Window::SwapBuffers();
}

// Returns an empty vector for a render texture that was never drawn and for a rectangle not wholly
// inside the target: x = 1 with width 100 fails on a target 100 wide. Rows come bottom first, as
// OpenGL delivers them.
std::vector<Rgba8> GLRenderBackend::ReadPixels(const RenderTexture* source, int x, int y, int width, int height) {
    const GLTarget* target = source ? resources_.FindTarget(source) : &frame_;
    if (!target || target->framebuffer == 0 || x < 0 || y < 0 || width <= 0 || height <= 0 ||
        x + width > target->width || y + height > target->height)
        return {};
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace engine
