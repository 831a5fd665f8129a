// What a scene object adds to the cameras' glow effect: texture entries, each a texture with its glow
// tint. Lit lamps carry one entry, their cookie.
#pragma once

#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Render/Texture.h"

class GlowMask : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GlowMask)

    struct Entry {
        std::shared_ptr<engine::Texture2D> texture;
        engine::Color glowColor = engine::Color::White();
    };
    std::vector<Entry> entries{Entry{}};
};
