// Engine-internal: the device profile of a screen of a size in pixels with insets kept clear.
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
    d.orientation = width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    return d;
}

}  // namespace engine
