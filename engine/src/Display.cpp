/*
 * Opens and closes the process's one display in one of three modes and saves its picture as a PNG.
 * Headless mode sets just the screen's device profile; the other two first get a GL context, from
 * EGL or from the window, and then a back end that is registered with the engine. The state is a
 * single static shared by these functions, and Open begins by closing a display that is still
 * open.
 */
#include "engine/Display.h"

#include <fstream>
#include <memory>

#include "DeviceProfile.h"
#include "GL/EglContext.h"
#include "GL/GLRenderBackend.h"
#include "Text/Fonts.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Text.h"
#include "engine/Window.h"

namespace engine {

namespace {
struct DisplayState {
    bool open = false;
    DisplayMode mode = DisplayMode::Headless;
    std::unique_ptr<EglContext> egl;
    std::unique_ptr<GLRenderBackend> backend;
};
DisplayState& State() {
    static DisplayState state;
    return state;
}

// The back end for the current context; null (logged, context closed) when its programs do not build.
std::unique_ptr<GLRenderBackend> MakeBackend(GLRenderBackend::Presentation presentation) {
    try {
        return std::make_unique<GLRenderBackend>(presentation);
    } catch (const GLFailure& e) {
        Debug::LogError(std::string("No rendering: ") + e.what());
        // Open has not set its open flag yet, so Close would return early; the context and the
        // window are therefore let go here.
        State().egl.reset();
        Window::Close();
        return nullptr;
    }
}
}  // namespace

bool Display::Open(DisplayMode mode, int width, int height, RectOffset safeAreaInsets) {
    Close();
    DisplayState& s = State();
    switch (mode) {
        case DisplayMode::Headless: Screen::SetDevice(ProfileOf(width, height, safeAreaInsets)); break;
        case DisplayMode::Offscreen:
            // Create leaves the new context current, which MakeBackend needs for its GL calls.
            s.egl = EglContext::Create();
            if (!s.egl) return false;
            Screen::SetDevice(ProfileOf(width, height, safeAreaInsets));
            s.backend = MakeBackend(GLRenderBackend::Presentation::Offscreen);
            if (!s.backend) return false;
            break;
        case DisplayMode::Window:
            if (!Window::Open(width, height, safeAreaInsets)) return false;
            s.backend = MakeBackend(GLRenderBackend::Presentation::Window);
            if (!s.backend) return false;
            break;
    }
    if (s.backend) Engine::SetRenderBackend(s.backend.get());
    Text::SetMeasurer(Fonts::Measure);
    s.open = true;
    s.mode = mode;
    return true;
}

void Display::Close() {
    DisplayState& s = State();
    if (!s.open) return;
    // A back end that someone else has set in the meantime stays. In headless mode s.backend is
    // null, which the engine's pointer never is, so nothing is changed then.
    if (Engine::GetRenderBackend() == s.backend.get()) Engine::SetRenderBackend(nullptr);
    // GL objects can be deleted only while their context is current, so the back end goes before
    // the EGL context and the window.
    s.backend.reset();
    s.egl.reset();
    Window::Close();
    Text::SetMeasurer(nullptr);
    s = {};
}

bool Display::IsOpen() { return State().open; }
std::string Display::Failure() { return State().backend ? State().backend->Failure() : std::string(); }
DisplayMode Display::Mode() { return State().mode; }

bool Display::WriteScreenshot(const std::filesystem::path& file) {
    DisplayState& s = State();
    if (!s.backend) {
        Debug::LogError("No screenshot: nothing is drawn in this display mode");
        return false;
    }
    if (!s.backend->Failure().empty()) {
        Debug::LogError("No screenshot: rendering failed: " + s.backend->Failure());
        return false;
    }
    int w = Screen::Width(), h = Screen::Height();
    std::vector<Rgba8> pixels = s.backend->ReadPixels(nullptr, 0, 0, w, h);
    if (pixels.empty()) {
        Debug::LogError("No screenshot: no frame has been drawn");
        return false;
    }
    // Whatever alpha drawing left in the frame, the saved picture is opaque.
    for (Rgba8& p : pixels) p.a = 255;
    Texture2D shot(w, h);
    shot.SetPixels32(std::move(pixels));
    std::vector<uint8_t> png = shot.EncodeToPNG();
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened shows up here too, because writing to an unopened stream
    // sets its failure state.
    if (!out) {
        Debug::LogError("Cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
