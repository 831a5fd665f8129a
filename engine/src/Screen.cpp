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
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
bool IsPortrait(ScreenOrientation o) { return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown; }

// Under automatic rotation the screen follows the device when that orientation is allowed.
void Resolve() {
    ScreenState& s = State();
    if (s.requested != ScreenOrientation::AutoRotation) {
        s.current = s.requested;
        return;
    }
    if (Screen::IsAutorotateAllowed(s.device.orientation)) s.current = s.device.orientation;
}
}  // namespace

ScreenOrientation Screen::orientation() { return State().current; }

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().requested = orientation;
    Resolve();
}

void Screen::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    int i = static_cast<int>(orientation);
    if (i < 1 || i > 4) return;
    State().allowed[static_cast<size_t>(i)] = allowed;
    Resolve();
}

bool Screen::IsAutorotateAllowed(ScreenOrientation orientation) {
    int i = static_cast<int>(orientation);
    return i >= 1 && i <= 4 && State().allowed[static_cast<size_t>(i)];
}

// The held device's long side lies along the screen's width in landscape.
int Screen::width() {
    const DeviceProfile& d = State().device;
    bool swap = IsPortrait(State().current) != IsPortrait(d.orientation);
    return swap ? d.height : d.width;
}

int Screen::height() {
    const DeviceProfile& d = State().device;
    bool swap = IsPortrait(State().current) != IsPortrait(d.orientation);
    return swap ? d.width : d.height;
}

Rect Screen::safeArea() {
    const DeviceProfile& d = State().device;
    bool swap = IsPortrait(State().current) != IsPortrait(d.orientation);
    return swap ? Rect{d.safeArea.y, d.safeArea.x, d.safeArea.height, d.safeArea.width} : d.safeArea;
}

const DeviceProfile& Screen::Device() { return State().device; }

void Screen::SetDevice(const DeviceProfile& profile) {
    State().device = profile;
    Resolve();
}

void Screen::Reset() { State() = ScreenState{}; }

int QualitySettings::vSyncCount() { return State().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { State().vSyncCount = count; }

}  // namespace engine
