// The desktop window (SDL2) with an OpenGL 3.3 core context. Its drawable size and the safe area
// (the window less the insets) are the device profile (Screen::SetDevice), landscape when it is
// wider than high. Mouse buttons, movement and wheel, touches (which also move the mouse, as on a
// phone) and keys feed Input; closing the window asks Application::Quit().
// Display::Open(DisplayMode::Window, ...) opens it.
#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

class Window {
public:
    // Opens a resizable window and makes its context current; false (logged) without a display.
    static bool Open(int width, int height, RectOffset safeAreaInsets = {});
    // The app's title for the window, now and for windows opened later.
    static void SetTitle(std::string title);
    static void Close();
    static bool IsOpen();

    // The drawable size in pixels.
    static int PixelWidth();
    static int PixelHeight();
    // Pixels kept clear at the edges, as a phone's notch and rounded corners would.
    static void SetSafeAreaInsets(RectOffset insets);

    // Shows what was drawn into the default frame buffer.
    static void SwapBuffers();
    // Feeds the pending events into Input, Screen and Application; true when the window asked for
    // its picture to be shown again (uncovered).
    static bool PollEvents();
};

}  // namespace engine
