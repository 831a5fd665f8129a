// Engine-internal: rasterised glyphs packed into one texture (coverage in the alpha channel,
// white in the colour channels), added on first use. When the texture is full it starts over.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "GL.h"
#include "engine/Math.h"

namespace engine {

class FontFace;

class GlyphAtlas {
public:
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0;  // as GlyphBitmap
        Vector2 uvTopLeft, uvBottomRight;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& Get(FontFace& face, uint32_t glyph, int size);
    GLuint texture() const { return texture_; }

private:
    static constexpr int kSize = 2048;
    static constexpr int kPadding = 1;
    void Clear();
    GLuint texture_ = 0;
    std::map<std::tuple<const FontFace*, int, uint32_t>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
