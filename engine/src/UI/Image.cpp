#include "engine/UI/Image.h"

#include "Render/NamedTextures.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::SerializeFields(FieldVisitor& v) {
    Graphic::SerializeFields(v);
    v("spriteName", spriteName);
    v("imageType", type);  // "type" names the component in templates
    v("fillAmount", fillAmount);
}

void Image::SetNativeSize() {
    const auto sprite = FindNamedTexture(spriteName);
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(sprite->width()), static_cast<float>(sprite->height())});
}

}  // namespace engine
