// The brake caliper of one axle.
#pragma once

#include <memory>

#include "Configs/ColorConfig.h"

namespace Configs {

struct CaliperConfig {
    int Id = 0;                          // 0: the factory caliper
    std::shared_ptr<ColorConfig> Color;  // none: unchanged

    // Run-time only, from the factory wheel or the chosen caliper product.
    float D_Value = 0;                  // mm inside the disc's outer radius
    float AdaptedMinRimSize = 0;        // inches
    float AdaptedMinBrakeDiscSize = 0;  // mm
    float AdaptedMaxBrakeDiscSize = 0;  // mm

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Color", Color);
    }
};

}  // namespace Configs
