// Engine-internal: rasterised glyphs packed into pages (RGBA textures: white with the coverage in
// the alpha channel, or a colour glyph's own colours), added on first use. A full page is never overwritten:
// a new one takes the next glyphs, so that glyphs already batched keep their pixels; the pages
// left behind are deleted at the start of the next frame (BeginFrame), when nothing drawn refers
// to them.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "GL.h"
#include "engine/Math.h"

namespace engine {

class FontFace;

class GlyphAtlas {
public:
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0;  // as GlyphBitmap
        bool colored = false;
        Vector2 uvTopLeft, uvBottomRight;
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph on the current page.
    const Glyph& Get(FontFace& face, uint32_t glyph, int size);
    GLuint GetTexture() const { return pages_.back(); }
    // Grows by one each time a page is started: glyphs got before a change are on an older page.
    uint64_t PageCount() const { return pagesStarted_; }
    void BeginFrame();

private:
    static constexpr int kSize = 2048;
    static constexpr int kPadding = 1;
    void StartPage();
    std::vector<GLuint> pages_;
    uint64_t pagesStarted_ = 0;
    std::map<std::tuple<const FontFace*, int, uint32_t>, Glyph> glyphs_;  // on the current page
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
