/*
 * Caches rasterised glyphs by font, size and glyph index, placing each at a shelf cursor on the
 * newest page. A miss in Get may start a page, which empties the cache and resets the cursor.
 * Callers therefore compare PageCount around Get to notice that the texture has changed.
 */
#include "GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "Text/Fonts.h"

namespace engine {

GlyphAtlas::GlyphAtlas() { StartPage(); }

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data()); }

void GlyphAtlas::StartPage() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Zeroed texels keep the padding transparent, so linear filtering at a glyph's edge blends
    // with nothing.
    std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(texture);
    ++pagesStarted_;
    // Cached uvs refer to the previous page, so its glyphs are rasterised again when next asked
    // for. This also ends references Get returned earlier.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

void GlyphAtlas::BeginFrame() {
    if (pages_.size() < 2) return;
    glDeleteTextures(static_cast<GLsizei>(pages_.size() - 1), pages_.data());
    pages_.erase(pages_.begin(), pages_.end() - 1);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(FontFace& face, uint32_t glyph, int size) {
    const auto key = std::make_tuple(&face, size, glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = face.Rasterize(glyph, size);
    int w = std::min(bitmap.width, kSize), h = std::min(bitmap.height, kSize);
    // Shelf packing: left to right in rows as tall as their tallest glyph.
    if (shelfX_ + w + kPadding > kSize) {
        // With shelfX_ 2000 and w 60, 2061 exceeds 2048, so the glyph opens a new row.
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize) StartPage();
    Glyph g{bitmap.width, bitmap.height, bitmap.left, bitmap.top, bitmap.colored, {}, {}};
    // An empty bitmap takes no room but is still cached.
    if (w > 0 && h > 0) {
        glBindTexture(GL_TEXTURE_2D, GetTexture());
        // Source rows keep the bitmap's full width even when w is clipped to the page.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        const float s = 1.0f / kSize;
        // Bitmap rows run top down from the texture row shelfY_.
        g.uvTopLeft = {static_cast<float>(shelfX_) * s, static_cast<float>(shelfY_) * s};
        g.uvBottomRight = {static_cast<float>(shelfX_ + w) * s, static_cast<float>(shelfY_ + h) * s};
        shelfX_ += w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
