// The screen as the device reports it: size, safe area, orientation and allowed rotations.
#pragma once

#include "engine/Math.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// What the device is: tests and the window set it.
struct DeviceProfile {
    int width = 2560;
    int height = 1440;
    Rect safeArea{0, 0, 2560, 1440};
    // The way the device is held.
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

class Screen {
public:
    static int Width();
    static int Height();
    static Rect SafeArea();

    // The current orientation: the requested one, or under AutoRotation the device's when allowed.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void SetAutorotate(ScreenOrientation orientation, bool allowed);
    static bool IsAutorotateAllowed(ScreenOrientation orientation);

    static const DeviceProfile& Device();
    // Sets the device; its size and safe area are the held ones (width > height for landscape).
    static void SetDevice(const DeviceProfile& profile);

    static void Reset();
};

class GraphicsQuality {
public:
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // The size the 3D pictures of the screen's cameras are drawn at, then scaled to the screen (the
    // interface keeps the screen's size); 0 x 0, the default, draws them at the screen's size.
    static int RenderWidth();
    static int RenderHeight();
    static void SetRenderResolution(int width, int height);
};

}  // namespace engine
