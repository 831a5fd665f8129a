/*
 * Holds the template fields of a sprite image and can size its rectangle to the sprite's pixels.
 */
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
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect) return;
    // Bringing the anchors together first leaves no span between them, so the size delta alone
    // gives the size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

}  // namespace engine
