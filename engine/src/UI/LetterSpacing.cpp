/*
 * Widens the gaps between glyphs by moving the vertices of a finished text mesh. Lines are
 * recognised from the glyph positions alone, and each is spread on its own so that it keeps its
 * alignment.
 */
#include "engine/UI/LetterSpacing.h"

#include <algorithm>

#include "engine/UI/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LetterSpacing)

namespace {
constexpr size_t kGlyphVertices = 6;  // two triangles
}  // namespace

void LetterSpacing::SerializeFields(FieldVisitor& v) { v("spacing", spacing); }

void LetterSpacing::ModifyMesh(UIMeshBuilder& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const size_t glyphs = stream.size() / kGlyphVertices;
    auto glyph = [&](size_t g) { return stream.begin() + static_cast<std::ptrdiff_t>(g * kGlyphVertices); };
    auto left = [&](size_t g) {
        return std::min_element(glyph(g), glyph(g + 1),
                                [](const UIVertex& a, const UIVertex& b) { return a.position.x < b.position.x; })
            ->position.x;
    };
    // How much of a line's growth goes to the left: none, half or all.
    const Text* text = Get<Text>();
    // Relies on alignments being numbered in rows of left, centre, right: the remainder 0, 1 or 2
    // becomes 0, 0.5 or 1.
    const float leftward = text ? 0.5f * static_cast<float>(static_cast<int>(text->alignment) % 3) : 0;
    auto spread = [&](size_t first, size_t end) {
        // Three centred glyphs with spacing 4 grow by 8 and move by -4, 0 and 4.
        const float growth = spacing * static_cast<float>(end - first - 1);
        for (size_t g = first; g < end; ++g) {
            const float dx = spacing * static_cast<float>(g - first) - leftward * growth;
            for (auto v = glyph(g); v != glyph(g + 1); ++v) v->position.x += dx;
        }
    };
    size_t lineStart = 0;
    // A glyph that does not start further right than the previous one begins a new line. The end
    // test comes first, so no glyph past the last is read.
    for (size_t g = 1; g <= glyphs; ++g)
        if (g == glyphs || left(g) <= left(g - 1)) {
            spread(lineStart, g);
            lineStart = g;
        }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine
