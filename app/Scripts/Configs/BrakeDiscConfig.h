// The brake disc of one axle; lengths in millimetres.
#pragma once

#include <memory>

#include "Configs/ColorConfig.h"

namespace Configs {

struct BrakeDiscConfig {
    int Id = 0;      // 0: the factory disc
    float Size = 0;  // diameter
    float Thickness = 0;
    std::shared_ptr<ColorConfig> ClosureColor;  // none: unchanged

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Size", Size);
        m("Thickness", Thickness);
        m("ClosureColor", ClosureColor);
    }
};

}  // namespace Configs
