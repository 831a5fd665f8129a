#include "engine/UI/RawImage.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RawImage)

// texture and uvRect have no template field type and are set in code.
void RawImage::SerializeFields(FieldVisitor& v) {
    Graphic::SerializeFields(v);
    v("textureName", textureName);
}

}  // namespace engine
