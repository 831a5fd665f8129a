// Engine-internal: font faces read with FreeType, and the line layout of Text labels.
//
// Fonts by name: "Noto Sans CJK SC" (fonts-noto-cjk, the Simplified Chinese face of
// NotoSansCJK-Regular.ttc) and "WenQuanYi Micro Hei" (fonts-wqy-microhei). An empty or unknown
// name uses the first of them that is installed. A character the label's font lacks is taken from
// the first installed of the others, then from "Noto Color Emoji" (fonts-noto-color-emoji, colour
// bitmaps scaled to the size asked for).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

class Text;

// A glyph's image: rows from the top down, straight RGBA; white with the coverage as alpha, or a
// colour glyph's own colours. left and top place it from the pen position on the baseline (top
// upwards).
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    bool colored = false;
    std::vector<uint8_t> rgba;
};

class FontFace {
public:
    FontFace(FT_FaceRec_* face) : face_(face) {}
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    uint32_t GlyphIndex(char32_t codePoint) const;
    // In pixels at a size in pixels per em.
    float Advance(uint32_t glyph, int size);
    float Ascender(int size);
    float LineHeight(int size);
    GlyphBitmap Rasterize(uint32_t glyph, int size);

private:
    void SetSize(int size);
    GlyphBitmap ScaledColorBitmap() const;
    FT_FaceRec_* face_;
    int size_ = 0;
    float scale_ = 1;  // from the chosen bitmap strike to the size, for faces of fixed sizes
};

struct TextLine {
    struct Glyph {
        uint32_t index;
        float x;         // pen position from the line's start
        FontFace* face;  // the label's font or the fallback that has the character
    };
    std::vector<Glyph> glyphs;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float ascender = 0;
    float lineHeight = 0;
    float Width() const;
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class Fonts {
public:
    static Fonts& Get();
    ~Fonts();

    // The named font, or the default; null when none is installed.
    FontFace* Face(std::string_view name);
    // Lines of UTF-8 text at a size in pixels, broken at "\n" and, when maxWidth > 0, wrapped at
    // the last place the Unicode line breaking rules allow before the text would run beyond it.
    static TextLayout Layout(std::string_view text, FontFace& face, int size, float maxWidth);
    // The size in pixels a label's font size is drawn at: times the scale of its canvas, rounded.
    static int DrawnSize(const Text& label, int fontSize);
    // The unwrapped size of a label in its own units, laid out at a font size's drawn size (without
    // the colour tags of rich text) so that a rectangle of that width holds its lines as drawn: the
    // Text measurer.
    static Vector2 Measure(const Text& label, int fontSize);

private:
    Fonts();
    FontFace* Open(const std::filesystem::path& file, int index);
    // The face and glyph that draw a character: the preferred face's own, else the first fallback's
    // that has it, else the preferred face's missing-glyph box.
    std::pair<FontFace*, uint32_t> Find(FontFace& preferred, char32_t codePoint);
    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces_;  // by file and face index
};

}  // namespace engine
