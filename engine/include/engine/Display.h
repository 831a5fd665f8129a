// Where frames go: nowhere (the null back end), an offscreen frame buffer (EGL surfaceless on
// Mesa: tests, CI, screenshots) or the desktop window. The program opens one at start-up:
//
//   --headless           Display::Open(DisplayMode::Headless, w, h)
//   --screenshot FILE    Display::Open(DisplayMode::Offscreen, w, h); after the last frame
//                        Display::WriteScreenshot(FILE)
//   otherwise            Display::Open(DisplayMode::Window, w, h), falling back to Headless when
//                        it returns false (no display)
//   at exit              Display::Close(); the run fails when Display::Failure() is not empty
//
// Opening sets the device profile to the size (landscape when wider than high) less the safe-area
// insets, and makes Text measure with the installed fonts.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class DisplayMode { Headless, Offscreen, Window };

class Display {
public:
    // Closes what was open and opens the mode; false (logged, nothing open) when it cannot, also
    // when the renderer's programs do not build (the log has the compiler's messages).
    static bool Open(DisplayMode mode, int width, int height, RectOffset safeAreaInsets = {});
    // The null back end again, the window closed, Text back to its size estimate.
    static void Close();
    static bool IsOpen();
    static DisplayMode Mode();
    // Why drawing stopped (a frame buffer the driver refused), logged when it happened; empty
    // while drawing works. A run with a failure has not shown what it should have.
    static std::string Failure();

    // Writes the last drawn frame as an opaque PNG; false (logged) without a drawing mode or on a
    // write error.
    static bool WriteScreenshot(const std::filesystem::path& file);
};

}  // namespace engine
