// A sprite drawn in the element's rectangle: stretched, nine-sliced or partly filled.
#pragma once

#include <string>

#include "engine/UI/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)
    void SerializeFields(FieldVisitor& v) override;

    // Sliced: the sprite's corners (its quarters, less the middle texel row and column) keep their
    // size in canvas units, the edges and middle stretch; the way to draw rounded shapes at any size.
    enum class Type { Simple, Sliced, Filled };
    std::string spriteName;
    Type type = Type::Simple;
    float fillAmount = 1;  // the drawn fraction, for Filled

    // Gives the element its sprite's size in pixels, its anchors closed onto anchorMin; nothing
    // without a sprite.
    void SetNativeSize();
};

}  // namespace engine
