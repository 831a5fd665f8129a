/*
 * Tints a mesh from bottomColor to topColor by each vertex's height within the object's rect,
 * multiplying into the colour it already has.
 */
#include "engine/UI/VertexGradient.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VertexGradient)

void VertexGradient::SerializeFields(FieldVisitor& v) {
    v("topColor", topColor);
    v("bottomColor", bottomColor);
}

void VertexGradient::ModifyMesh(UIMeshBuilder& vh) {
    const auto* rect = dynamic_cast<const RectTransform*>(GetTransform());
    if (!rect) return;
    const Rect area = rect->GetRect();
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    for (UIVertex& v : stream) {
        // With YMin -50 and height 100, y 25 gives 0.75; a flat rect takes bottomColor throughout.
        const float t = area.height > 0 ? (v.position.y - area.YMin()) / area.height : 0;
        const Color tint = Color::Lerp(bottomColor, topColor, t);
        const Color own = v.color.ToColor();
        v.color = Rgba8::FromColor({own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a});
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine
