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

    enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    std::string text;
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    // The size the text needs unwrapped, from the measurer.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Replaces the size estimate (a font renderer installs one); null restores the estimate, which
    // gives each line fontSize × 0.55 per ASCII code point and fontSize per other code point, and
    // fontSize per line.
    using Measurer = std::function<Vector2(const Text&)>;
    static void SetMeasurer(Measurer measurer);
};

}  // namespace engine
