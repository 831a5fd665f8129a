/*
 * Simulates a device's screen: its orientation, size and safe area, along with the vertical sync
 * and render size settings. One static state serves both Screen and GraphicsQuality. Size and safe
 * area are derived on request from the device profile and the current orientation, which is itself
 * worked out when asked for, so a new profile takes effect at the next query.
 */
#include "engine/Screen.h"

#include <array>

namespace engine {

namespace {
struct ScreenState {
    DeviceProfile device;
    ScreenOrientation requested = ScreenOrientation::LandscapeLeft;
    ScreenOrientation current = ScreenOrientation::LandscapeLeft;
    std::array<bool, 5> allowed{false, true, true, true, true};  // indexed by orientation 1..4
    int vSyncCount = 1;
    int renderWidth = 0, renderHeight = 0;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

// Under automatic rotation the screen follows the device when the device's orientation is allowed,
// otherwise it stays where it is while that is allowed, otherwise it takes the first allowed one.
ScreenOrientation Screen::Orientation() {
    ScreenState& s = State();
    // This getter also stores its result, since the next call under automatic rotation falls back
    // on it. Example: the device turns to portrait while portrait is not allowed and the screen is
    // LandscapeLeft; it stays LandscapeLeft. If no orientation is allowed, current is left alone.
    if (s.requested == ScreenOrientation::AutoRotation) {
        if (IsAutorotateAllowed(s.device.orientation))
            s.current = s.device.orientation;
        else if (!IsAutorotateAllowed(s.current))
            for (int i = 1; i <= 4; ++i)
                if (s.allowed[static_cast<size_t>(i)]) {
                    s.current = static_cast<ScreenOrientation>(i);
                    break;
                }
    }
    return s.current;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().requested = orientation;
    // Switching to automatic rotation keeps the current orientation as its starting point.
    if (orientation != ScreenOrientation::AutoRotation) State().current = orientation;
}

void Screen::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    int i = static_cast<int>(orientation);
    // Values outside 1 to 4 have no slot and are ignored.
    if (i >= 1 && i <= 4) State().allowed[static_cast<size_t>(i)] = allowed;
}

bool Screen::IsAutorotateAllowed(ScreenOrientation orientation) {
    int i = static_cast<int>(orientation);
    return i >= 1 && i <= 4 && State().allowed[static_cast<size_t>(i)];
}

// The held device's long side lies along the screen's width in landscape.
int Screen::Width() {
    const DeviceProfile& d = State().device;
    // The profile's size applies to the device's own orientation. A 1170 × 2532 portrait device
    // showing a landscape screen swaps the two and reports a width of 2532.
    bool swap = IsPortrait(Screen::Orientation()) != IsPortrait(d.orientation);
    return swap ? d.height : d.width;
}

int Screen::Height() {
    const DeviceProfile& d = State().device;
    bool swap = IsPortrait(Screen::Orientation()) != IsPortrait(d.orientation);
    return swap ? d.width : d.height;
}

Rect Screen::SafeArea() {
    const DeviceProfile& d = State().device;
    bool swap = IsPortrait(Screen::Orientation()) != IsPortrait(d.orientation);
    // Swapping exchanges the axes of the whole rectangle: {0, 47, 390, 763} becomes {47, 0, 763,
    // 390}.
    return swap ? Rect{d.safeArea.y, d.safeArea.x, d.safeArea.height, d.safeArea.width} : d.safeArea;
}

const DeviceProfile& Screen::Device() { return State().device; }

void Screen::SetDevice(const DeviceProfile& profile) { State().device = profile; }

// Restores the graphics settings too, as they live in the same state.
void Screen::Reset() { State() = ScreenState{}; }

int GraphicsQuality::VSyncCount() { return State().vSyncCount; }
void GraphicsQuality::SetVSyncCount(int count) { State().vSyncCount = count; }
int GraphicsQuality::RenderWidth() { return State().renderWidth; }
int GraphicsQuality::RenderHeight() { return State().renderHeight; }
void GraphicsQuality::SetRenderResolution(int width, int height) {
    // The two values count as a pair: 1280 × 0 stores 0 × 0.
    const bool valid = width > 0 && height > 0;
    State().renderWidth = valid ? width : 0;
    State().renderHeight = valid ? height : 0;
}

}  // namespace engine
