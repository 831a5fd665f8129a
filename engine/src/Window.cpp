/*
 * Keeps one SDL window with an OpenGL context and turns SDL's events into calls on Input, Screen
 * and Application. Open() makes the window, PollEvents() is then called regularly to drain the
 * event queue, SwapBuffers() shows what was drawn, and Close() takes everything down. They share
 * one WindowState, in which a non-null context means open. Positions are converted from SDL's
 * top-left origin to screen pixels counted from the bottom left, so the drawable size matters to
 * nearly all input.
 */
#include "engine/Window.h"

#include <SDL.h>

#include <string>

#include "DeviceProfile.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"

namespace engine {

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    RectOffset insets;
    std::string title;
};
// Made on first use, so SetTitle() and SetSafeAreaInsets() work before there is a window.
WindowState& State() {
    static WindowState state;
    return state;
}

// Key codes follow the keyboard layout, not the place of the key, so Z and Y are found where the
// user's layout has them. Keys not listed give None, which PollEvents() ignores.
Key KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_z: return Key::Z;
        case SDLK_y: return Key::Y;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        default: return Key::None;
    }
}

// SDL buttons are 1 (left), 2 (middle), 3 (right); Input's 0, 2, 1.
int ButtonOf(Uint8 button) { return button == SDL_BUTTON_LEFT ? 0 : button == SDL_BUTTON_RIGHT ? 1 : 2; }

// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vector2 PointerOf(int x, int y) {
    // On a high-density display the window's units are larger than pixels. With a window of 800 x
    // 600 and a drawable of 1600 x 1200, the point (100, 50) is scaled by 2 and flipped: (200,
    // 1200 - 100) = (200, 1100). A size of 0 falls back to a scale of 1.
    int w = 0, h = 0;
    SDL_GetWindowSize(State().window, &w, &h);
    float sx = w > 0 ? static_cast<float>(Window::PixelWidth()) / static_cast<float>(w) : 1;
    float sy = h > 0 ? static_cast<float>(Window::PixelHeight()) / static_cast<float>(h) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(Window::PixelHeight()) - static_cast<float>(y) * sy};
}

// Touch coordinates (0..1 from the top-left) to screen pixels.
Vector2 FingerOf(const SDL_TouchFingerEvent& f) {
    // Already a fraction of the window, so no unit scale is needed: (0.25, 0.25) on 1600 x 1200
    // gives (400, 900).
    return {f.x * static_cast<float>(Window::PixelWidth()), (1 - f.y) * static_cast<float>(Window::PixelHeight())};
}

int FingerIdOf(const SDL_TouchFingerEvent& f) { return static_cast<int>(f.fingerId); }

// Screen must hear of each change in drawable size or insets; Open(), SetSafeAreaInsets() and the
// size event call this.
void UpdateDevice() { Screen::SetDevice(ProfileOf(Window::PixelWidth(), Window::PixelHeight(), State().insets)); }
}  // namespace

void Window::SetTitle(std::string title) {
    // Stored even without a window, for Open() to use. Close() clears it along with the rest of
    // the state, so a later Open() needs it set again.
    State().title = std::move(title);
    if (State().window) SDL_SetWindowTitle(State().window, State().title.c_str());
}

// With a window already open this returns true and ignores the arguments.
bool Window::Open(int width, int height, RectOffset safeAreaInsets) {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("No window: ") + SDL_GetError());
        return false;
    }
    // These attributes apply to windows and contexts made afterwards, so they must be set before
    // SDL_CreateWindow().
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    WindowState& s = State();
    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (s.window) s.context = SDL_GL_CreateContext(s.window);
    // The context stays null when either step fails, so one check covers both. The error is logged
    // before Close(), whose own SDL calls could replace it.
    if (!s.context) {
        Debug::LogError(std::string("No OpenGL 3.3 window: ") + SDL_GetError());
        Close();
        return false;
    }
    // The frame loop paces itself.
    SDL_GL_SetSwapInterval(0);
    // Typed characters arrive as SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    // The insets go in before UpdateDevice(), which reads them from the state.
    s.insets = safeAreaInsets;
    UpdateDevice();
    return true;
}

void Window::Close() {
    WindowState& s = State();
    // The context goes first, while the window it was made for still exists.
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.window || s.context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s = {};
}

bool Window::IsOpen() { return State().context != nullptr; }

// Real pixels, which can be more than the window's size in its own units; 0 without a window.
int Window::PixelWidth() {
    int w = 0, h = 0;
    if (State().window) SDL_GL_GetDrawableSize(State().window, &w, &h);
    return w;
}

int Window::PixelHeight() {
    int w = 0, h = 0;
    if (State().window) SDL_GL_GetDrawableSize(State().window, &w, &h);
    return h;
}

void Window::SetSafeAreaInsets(RectOffset insets) {
    State().insets = insets;
    if (IsOpen()) UpdateDevice();
}

void Window::SwapBuffers() {
    if (State().window) SDL_GL_SwapWindow(State().window);
}

// Handles all waiting events and returns whether the system asked for the contents to be drawn
// again, so the caller can redraw even when nothing else has changed.
bool Window::PollEvents() {
    if (!IsOpen()) return false;
    bool exposed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED comes for resizes by the user and by the program alike, so one
                // event is enough.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDevice();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
                break;
            // Touches arrive as finger events; SDL also replays them as mouse events.
            case SDL_MOUSEMOTION:
                // Without this test and those like it below, one touch would count both as a
                // finger and as a mouse.
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::MovePointer(PointerOf(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The press carries its own position, so the pointer moves there before the button
                // changes.
                Input::MovePointer(PointerOf(e.button.x, e.button.y));
                Input::PressMouse(ButtonOf(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                Input::MovePointer(PointerOf(e.button.x, e.button.y));
                Input::ReleaseMouse(ButtonOf(e.button.button));
                break;
            case SDL_TEXTINPUT:
                Input::TypeText(e.text.text);
                // The finished text replaces what was being composed, so the preview must go, or
                // it would show beside it.
                Input::SetComposition("");
                break;
            case SDL_TEXTEDITING: Input::SetComposition(e.edit.text); break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With reversed ("natural") scrolling SDL reports the opposite signs; multiplying
                // by -1 turns them back, so a y of -2 becomes 2.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::ScrollWheel(Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
                break;
            }
            case SDL_FINGERDOWN: Input::TouchDown(FingerIdOf(e.tfinger), FingerOf(e.tfinger)); break;
            case SDL_FINGERMOTION: Input::TouchMove(FingerIdOf(e.tfinger), FingerOf(e.tfinger)); break;
            case SDL_FINGERUP: Input::TouchUp(FingerIdOf(e.tfinger)); break;
            case SDL_KEYDOWN:
                // A held key sends repeated downs, which are dropped so that one press counts
                // once.
                if (Key k = KeyOf(e.key.keysym.sym); k != Key::None && !e.key.repeat) Input::PressKey(k);
                break;
            case SDL_KEYUP:
                if (Key k = KeyOf(e.key.keysym.sym); k != Key::None) Input::ReleaseKey(k);
                break;
            default: break;
        }
    }
    return exposed;
}

}  // namespace engine
