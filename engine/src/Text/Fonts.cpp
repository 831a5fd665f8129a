/*
 * Opens font files through FreeType, finds a face that has each character, turns glyphs into RGBA
 * bitmaps and arranges text into lines. Layout takes a face from Face, asks Find for the owner of
 * each code point, then places the glyphs using Advance and the Unicode break rules. Measure runs
 * the same layout at the size in screen pixels and divides the result back into label units. A
 * FontFace has one current size at a time, so its size-dependent methods call SetSize first. The
 * Fonts singleton owns the faces, and layouts hold plain pointers to them.
 */
#include "Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"
#include "Render/TransformMatrix.h"
#include "UI/RichText.h"
#include "engine/Debug.h"
#include "engine/UI/Text.h"

namespace engine {

namespace {
struct KnownFont {
    std::string_view name;
    const char* file;
    // Which face inside the file: a .ttc collection holds several.
    int index;
};
// The first installed one is the default.
constexpr KnownFont kFonts[] = {
    {"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
};
// The last fallback, after the others of kFonts.
constexpr KnownFont kEmoji = {"Noto Color Emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0};

// Selects a presentation of the character before it; left out where no face draws it.
bool IsVariationSelector(char32_t cp) { return cp >= 0xFE00 && cp <= 0xFE0F; }

// Where the Unicode line breaking rules let a line break after each code point: no line starts with
// closing punctuation ("。", ")") or ends with opening punctuation, words are kept whole, ideographs
// break between each other. The Chinese tailoring makes curly quotes opening and closing marks.
std::vector<char> LineBreaks(const std::u32string& codePoints) {
    // The cast below reads the char32_t buffer as utf32_t, which needs equal sizes.
    static_assert(sizeof(utf32_t) == sizeof(char32_t));
    // A function-local static runs the library's set-up once, before the first query.
    static const bool initialised = (init_linebreak(), true);
    (void)initialised;
    std::vector<char> breaks(codePoints.size());
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(codePoints.data()), codePoints.size(), "zh", breaks.data());
    return breaks;
}

// 26.6 fixed point counts 64ths of a pixel: 96 becomes 1.5.
float FromFixed26_6(FT_Pos v) { return static_cast<float>(v) / 64.0f; }
}  // namespace

// --- FontFace

FontFace::~FontFace() { FT_Done_Face(face_); }

// Sets the size and scale_, the factor from the metrics FreeType loads to the pixels asked for.
// The early return trusts size_, so the FT_Face must not be resized anywhere else.
void FontFace::SetSize(int size) {
    if (size == size_) return;
    size_ = size;
    const int wanted = std::max(size, 1);
    // Also taken when there are no strikes, so the search below can read available_sizes[0].
    if (FT_IS_SCALABLE(face_) || face_->num_fixed_sizes == 0) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(wanted));
        scale_ = 1;
        return;
    }
    // Fixed sizes only: the smallest strike not below the size (else the largest), scaled to it.
    const FT_Pos want = static_cast<FT_Pos>(wanted) * 64;
    int best = 0;
    for (int i = 1; i < face_->num_fixed_sizes; ++i) {
        const FT_Pos ppem = face_->available_sizes[i].y_ppem, bestPpem = face_->available_sizes[best].y_ppem;
        // With strikes 20, 40 and 64, a size of 32 moves from 20 up to 40 and then refuses 64; a
        // size of 100 climbs to 64.
        if (bestPpem < want ? ppem > bestPpem : ppem >= want && ppem < bestPpem) best = i;
    }
    FT_Select_Size(face_, best);
    // Size 32 drawn from a 40 strike gives 0.8.
    scale_ = static_cast<float>(wanted) / FromFixed26_6(face_->available_sizes[best].y_ppem);
}

// Returns 0 when the face lacks the character, which Find takes as the signal to try another face.
uint32_t FontFace::GlyphIndex(char32_t codePoint) const { return FT_Get_Char_Index(face_, codePoint); }

// FreeType gives the advance in 16.16 fixed point, hence the 65536. Unhinted advances keep their
// fractions, so pen positions are not whole pixels.
float FontFace::Advance(uint32_t glyph, int size) {
    SetSize(size);
    FT_Fixed advance = 0;
    FT_Get_Advance(face_, glyph, FT_LOAD_NO_HINTING, &advance);
    return static_cast<float>(advance) / 65536.0f * scale_;
}

float FontFace::Ascender(int size) {
    SetSize(size);
    return FromFixed26_6(face_->size->metrics.ascender) * scale_;
}

float FontFace::LineHeight(int size) {
    SetSize(size);
    return FromFixed26_6(face_->size->metrics.height) * scale_;
}

GlyphBitmap FontFace::Rasterize(uint32_t glyph, int size) {
    SetSize(size);
    GlyphBitmap out;
    const FT_Int32 colour = FT_HAS_COLOR(face_) ? FT_LOAD_COLOR : 0;
    // A glyph that fails to load gives the default, empty bitmap.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | colour) != 0) return out;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) return ScaledColorBitmap();
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // Starts every pixel as opaque white; the loop then replaces only the alpha byte with the
    // glyph's coverage.
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
    // Source rows are pitch bytes apart, which can be more than the width, while output rows are
    // packed.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4 + 3] =
                bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + x];
    return out;
}

// The loaded BGRA strike bitmap (premultiplied) scaled to the size by averaging the source pixels
// each output pixel covers, made straight RGBA.
GlyphBitmap FontFace::ScaledColorBitmap() const {
    // The slot holds the glyph loaded last on this face, so this has to run straight after the
    // load in Rasterize, with scale_ still matching that size.
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int sourceWidth = static_cast<int>(bitmap.width), sourceHeight = static_cast<int>(bitmap.rows);
    GlyphBitmap out;
    out.colored = true;
    // A blank glyph stops here, since span needs a source length of at least 1.
    if (sourceWidth == 0 || sourceHeight == 0) return out;
    // At least one pixel each way, so a tiny size neither loses the glyph nor divides by zero in
    // span.
    out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(sourceWidth) * scale_)));
    out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(sourceHeight) * scale_)));
    out.left = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_left) * scale_));
    out.top = static_cast<int>(std::lround(static_cast<float>(slot->bitmap_top) * scale_));
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    // Source pixels [first, end) under output pixel i of n over a source of length.
    auto span = [](int i, int n, int length) {
        // Shrinking 5 pixels to 2 gives [0,2) and [2,5). Enlarging 2 to 5 reads source pixels 0,
        // 0, 0, 1, 1: the max keeps every span at least one pixel long, so count below is never
        // zero.
        const int first = std::min(length - 1, i * length / n);
        return std::pair{first, std::max(first + 1, (i + 1) * length / n)};
    };
    for (int y = 0; y < out.height; ++y) {
        const auto [y0, y1] = span(y, out.height, sourceHeight);
        for (int x = 0; x < out.width; ++x) {
            const auto [x0, x1] = span(x, out.width, sourceWidth);
            unsigned sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += bitmap.buffer[static_cast<ptrdiff_t>(sy) * bitmap.pitch + sx * 4 + c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0)), alpha = sum[3] / count;
            uint8_t* pixel =
                &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
            // Undoes the premultiplication: an average of 64 under alpha 128 becomes 127. Zero
            // alpha has no colour to recover and would divide by zero.
            for (int c = 0; c < 3; ++c)  // BGR to RGB
                pixel[c] = alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255u, sum[2 - c] / count * 255 / alpha));
            pixel[3] = static_cast<uint8_t>(alpha);
        }
    }
    return out;
}

// --- TextLayout

float TextLayout::Width() const {
    // Line widths leave out trailing spaces, so those do not widen the result.
    float width = 0;
    for (const TextLine& line : lines) width = std::max(width, line.width);
    return width;
}

// --- Fonts

Fonts& Fonts::Get() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() {
    if (FT_Init_FreeType(&library_) != 0) {
        Debug::LogError("FreeType cannot start: no text is drawn");
        // Null marks FreeType as unavailable: Open then yields null for every font and the
        // destructor skips the shutdown.
        library_ = nullptr;
    }
}

Fonts::~Fonts() {
    // Faces go first, because closing the library also frees its open faces and the FontFace
    // destructors would then free them again.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
}

// The cache keeps ownership. Faces sit behind unique_ptr, so returned pointers stay valid as the
// map grows.
FontFace* Fonts::Open(const std::filesystem::path& file, int index) {
    std::string key = file.string() + "#" + std::to_string(index);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    FT_Face face = nullptr;
    // A font that does not open is remembered as missing.
    if (!library_ || FT_New_Face(library_, file.c_str(), index, &face) != 0) face = nullptr;
    return faces_.emplace(key, face ? std::make_unique<FontFace>(face) : nullptr).first->second.get();
}

// Tries the preferred face, then kFonts in order, then the emoji font.
std::pair<FontFace*, uint32_t> Fonts::Find(FontFace& preferred, char32_t codePoint) {
    if (uint32_t glyph = preferred.GlyphIndex(codePoint)) return {&preferred, glyph};
    auto has = [&](const KnownFont& font) -> std::pair<FontFace*, uint32_t> {
        FontFace* face = Open(font.file, font.index);
        // The preferred face has already been asked, so it counts as not found here.
        return {face, face && face != &preferred ? face->GlyphIndex(codePoint) : 0};
    };
    for (const KnownFont& font : kFonts)
        if (auto found = has(font); found.second) return found;
    if (auto found = has(kEmoji); found.second) return found;
    // Glyph 0 is the font's missing-character glyph; the face is never null, so Layout can use it
    // unchecked.
    return {&preferred, 0};
}

// An unknown or uninstalled name falls back to the first font of kFonts that opens. Null means
// none of them does; the emoji font is not considered.
FontFace* Fonts::Face(std::string_view name) {
    for (const KnownFont& font : kFonts)
        if (font.name == name)
            if (FontFace* face = Open(font.file, font.index)) return face;
    for (const KnownFont& font : kFonts)
        if (FontFace* face = Open(font.file, font.index)) return face;
    return nullptr;
}

// A maxWidth of 0 or less turns wrapping off, leaving only the breaks at "\n".
TextLayout Fonts::Layout(std::string_view text, FontFace& face, int size, float maxWidth) {
    struct Piece {
        char32_t cp;
        FontFace* face;
        uint32_t glyph;
        float advance;
    };
    TextLayout layout;
    // Line metrics come from the main face alone, so fallback glyphs do not change the line
    // height.
    layout.ascender = face.Ascender(size);
    layout.lineHeight = face.LineHeight(size);
    size_t i = 0;
    // Runs once more after each "\n", so empty text gives one empty line and "a\n" gives two
    // lines.
    for (bool more = true; more;) {
        // One paragraph: the text up to the next "\n".
        more = false;
        std::vector<Piece> pieces;
        std::u32string codePoints;
        while (i < text.size()) {
            char32_t cp = utf8::NextCodePoint(text, i);
            if (cp == U'\n') {
                more = true;
                break;
            }
            const auto [owner, glyph] = Get().Find(face, cp);
            // Skipped before either push: pieces and codePoints must stay in step, as breaks is
            // indexed by piece.
            if (glyph == 0 && IsVariationSelector(cp)) continue;
            pieces.push_back({cp, owner, glyph, owner->Advance(glyph, size)});
            codePoints.push_back(cp);
        }
        const std::vector<char> breaks = LineBreaks(codePoints);
        TextLine line;
        float pen = 0;
        auto newLine = [&] {
            layout.lines.push_back(std::move(line));
            line = {};
            pen = 0;
        };
        auto place = [&](const Piece& p) {
            line.glyphs.push_back({p.glyph, pen, p.face});
            pen += p.advance;
            // Spaces move the pen but count only once something visible follows. With letters of
            // 10 and a space of 5, "ab " has width 20, and adding "c" makes it 35.
            if (p.cp != U' ') line.width = pen;
        };
        // An empty line never overflows, so a character wider than maxWidth still gets placed
        // instead of producing blank lines.
        auto overflows = [&](float width) { return maxWidth > 0 && pen + width > maxWidth && !line.glyphs.empty(); };
        for (size_t k = 0; k < pieces.size();) {
            // A unit runs to the next place a line may break; its trailing spaces may hang past the edge.
            size_t end = k + 1;
            while (end < pieces.size() && breaks[end - 1] == LINEBREAK_NOBREAK) ++end;
            size_t visibleEnd = end;
            while (visibleEnd > k && pieces[visibleEnd - 1].cp == U' ') --visibleEnd;
            float unit = 0;
            for (size_t u = k; u < visibleEnd; ++u) unit += pieces[u].advance;
            // With maxWidth 50, letters of 10 and a space of 5, "abc " leaves the pen at 35;
            // "defg" would reach 75, so it moves whole to the next line.
            if (overflows(unit)) newLine();
            // A unit longer than a whole line breaks between its characters.
            for (; k < end; ++k) {
                // Six letters of 10 in a maxWidth of 25 go two to a line. Trailing spaces skip the
                // test, so they never start a line by themselves.
                if (k < visibleEnd && overflows(pieces[k].advance)) newLine();
                place(pieces[k]);
            }
        }
        // Pushes the last line even when empty, which keeps blank paragraphs as lines.
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

namespace {
// Screen pixels per unit of the label's rectangle, upwards.
float DrawScale(const Text& label) {
    const Transform* t = label.GetTransform();
    // The length of the transformed up vector carries the vertical scale whatever the rotation.
    float scale = t ? LocalToWorldMatrix(*t).MultiplyVector(Vector3::Up()).Magnitude() : 1.0f;
    // A label scaled to almost nothing counts as 1, since Measure divides by this.
    return scale > 1e-6f ? scale : 1.0f;
}
}  // namespace

// Rounded to whole pixels and at least 1: size 15 at scale 1.25 is 18.75, drawn at 19.
int Fonts::DrawnSize(const Text& label, int fontSize) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * DrawScale(label))));
}

// Laying out at the rounded drawn size makes the result match the glyphs on screen, not the
// nominal font size. Nothing wraps, and without an installed font the size is zero.
Vector2 Fonts::Measure(const Text& label, int fontSize) {
    FontFace* face = Get().Face(label.font);
    if (!face) return {0, 0};
    std::string plain = label.richText ? RichText::Parse(label.text, {}).plain : label.text;
    TextLayout layout = Layout(plain, *face, DrawnSize(label, fontSize), 0);
    float scale = DrawScale(label);
    return {layout.Width() / scale, layout.Height() / scale};
}

}  // namespace engine
