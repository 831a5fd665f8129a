// The glow mask of a scene object (a lit lamp, a glowing decal): texture entries, each a texture with
// its glow tint; the first entry is the one used. While enabled, the renderers below the object glow
// in that tint through the cameras whose glow effect is on (GlowEffect). A shaped entry glows where the
// renderers' main picture is opaque (a decal's picture); otherwise the texture (a lamp's cookie) is
// kept with the entry and the whole mesh glows in the tint.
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
        bool shaped = false;
    };
    std::vector<Entry> entries{Entry{}};

    // Gives the renderers below the object (also ones added since) the first entry's tint; call it
    // after changing an entry.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
};
