// A texture drawn in the element's rectangle, through a rectangle of its UV space.
#pragma once

#include <memory>
#include <string>

#include "engine/Render/Texture.h"
#include "engine/UI/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    ENGINE_COMPONENT(RawImage)
    void SerializeFields(FieldVisitor& v) override;

    std::shared_ptr<Texture> texture;  // a Texture2D or a RenderTexture; drawn instead of textureName when set
    std::string textureName;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
