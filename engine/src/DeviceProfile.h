// Engine-internal: the device profile of a window or frame of a size in pixels with insets kept clear.
#pragma once

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

inline DeviceProfile ProfileOf(int width, int height, RectOffset insets) {
    DeviceProfile d;
    d.width = width;
    d.height = height;
    d.safeArea = {static_cast<float>(insets.left), static_cast<float>(insets.bottom),
                  static_cast<float>(std::max(0, width - insets.left - insets.right)),
                  static_cast<float>(std::max(0, height - insets.top - insets.bottom))};
    // A window or frame does not turn with the app's screen the way a held phone does: whatever its
    // shape, the app draws into it unrotated, so it counts as held the way the landscape app is.
    d.orientation = ScreenOrientation::LandscapeLeft;
    return d;
}

}  // namespace engine
