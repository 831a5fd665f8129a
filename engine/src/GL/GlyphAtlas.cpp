#include "GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "Text/Fonts.h"

namespace engine {

GlyphAtlas::GlyphAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> zeros(static_cast<size_t>(kSize) * kSize, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

void GlyphAtlas::Clear() {
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(FontFace& face, uint32_t glyph, int size) {
    const auto key = std::make_tuple(&face, size, glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap = face.Rasterize(glyph, size);
    int w = std::min(bitmap.width, kSize), h = std::min(bitmap.height, kSize);
    // Shelf packing: left to right in rows as tall as their tallest glyph.
    if (shelfX_ + w + kPadding > kSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize) {
        // Full: glyphs already drawn this frame may show wrongly until the next frame.
        Clear();
    }
    Glyph g{bitmap.width, bitmap.height, bitmap.left, bitmap.top, {}, {}};
    if (w > 0 && h > 0) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.coverage.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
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
