// A label: UTF-8 text in a font, aligned in the element's rectangle.
#pragma once

#include <functional>
#include <string>

#include "engine/UI/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    ENGINE_COMPONENT(Text)
    void SerializeFields(FieldVisitor& v) override;

    enum class TextAnchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    std::string text;
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // With bestFit the text is drawn at the largest size in [minSize, maxSize] at which it fits its
    // rectangle unwrapped; at minSize when none fits.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    // The font size the text is drawn at: fontSize, or the best fit.
    int DrawnFontSize() const;
    // The size the text needs unwrapped at its drawn font size, from the measurer.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Measures a label unwrapped at a font size. Replaces the size estimate (a font renderer
    // installs one); null restores the estimate, which gives each line size × 0.55 per ASCII code
    // point and size per other code point, and size per line.
    using Measurer = std::function<Vector2(const Text&, int size)>;
    static void SetMeasurer(Measurer measurer);
};

}  // namespace engine
