// One lettering layer on a tyre sidewall. Copies take every member, the run-time ones included.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Models/HSBColor.h"

namespace engine {
class Texture2D;
}

namespace Configs {

struct TireWordConfig {
    int Id = 0;  // catalogue id of the lettering decal
    HSBColor Color;
    HSBColor SubColor;  // second colour of two-colour materials
    float Angle = 0;    // degrees round the sidewall, 0 up to 360
    std::optional<std::string> Material;

    // Run-time only.
    int RenderQueue = 0;
    std::shared_ptr<engine::Texture2D> Thumb;
    std::shared_ptr<engine::Texture2D> Texture;

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Color", Color);
        m("SubColor", SubColor);
        m("Angle", Angle);
        m("Material", Material);
    }
};

}  // namespace Configs
