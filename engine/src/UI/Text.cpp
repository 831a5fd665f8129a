/*
 * Chooses the font size a label is drawn at and reports the space it prefers. Both go through one
 * replaceable measurer shared by all labels, which starts out as an estimate that needs no font.
 */
#include "engine/UI/Text.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

namespace {
Vector2 Estimate(const Text& label, int fontSize) {
    const auto size = static_cast<float>(fontSize);
    float widest = 0, line = 0;
    int lines = 1;
    for (char c : label.text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if (utf8::IsLead(c)) {
            // ASCII counts as 0.55 of the size, other characters as all of it: "Ab\nc" at 20
            // measures 22 by 40.
            line += static_cast<unsigned char>(c) < 0x80 ? size * 0.55f : size;
        }
    }
    return {std::max(widest, line), size * static_cast<float>(lines)};
}

Text::Measurer& CurrentMeasurer() {
    static Text::Measurer measurer = Estimate;
    return measurer;
}
}  // namespace

void Text::SerializeFields(FieldVisitor& v) {
    Graphic::SerializeFields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("richText", richText);
    v("bestFit", bestFit);
    v("minSize", minSize);
    v("maxSize", maxSize);
}

int Text::DrawnFontSize() const {
    if (!bestFit) return fontSize;
    const Rect box = GetRectTransform() ? GetRectTransform()->GetRect() : Rect{};
    auto fits = [&](int size) {
        const Vector2 needed = CurrentMeasurer()(*this, size);
        return needed.x <= box.width && needed.y <= box.height;
    };
    // The needed size grows with the font size: the largest that fits, by halving.
    int low = minSize, high = std::max(minSize, maxSize);
    while (low < high) {
        // Rounding up guarantees progress: between 10 and 11 it tries 11, whereas rounding down
        // would try 10 for ever.
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    // When nothing fits this is minSize, which is never tested itself.
    return low;
}

float Text::PreferredWidth() const { return CurrentMeasurer()(*this, DrawnFontSize()).x; }
float Text::PreferredHeight() const { return CurrentMeasurer()(*this, DrawnFontSize()).y; }

// An empty measurer restores the estimate, so there is always one to call.
void Text::SetMeasurer(Measurer measurer) { CurrentMeasurer() = measurer ? std::move(measurer) : Measurer(Estimate); }

}  // namespace engine
