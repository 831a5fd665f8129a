#include "engine/UI/Image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::SerializeFields(FieldVisitor& v) {
    Graphic::SerializeFields(v);
    v("spriteName", spriteName);
    v("type", type);
    v("fillAmount", fillAmount);
}

}  // namespace engine
