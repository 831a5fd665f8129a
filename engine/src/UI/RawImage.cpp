#include "engine/UI/RawImage.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage)

// uvRect has no template field type and is set in code.
void RawImage::SerializeFields(FieldVisitor& v) {
    Graphic::SerializeFields(v);
    v("textureName", textureName);
}

}  // namespace engine
