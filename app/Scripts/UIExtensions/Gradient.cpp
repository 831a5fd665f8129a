/*
 * Recolours a finished UI mesh by vertex height. ModifyMesh reads the triangles out of the builder
 * into a pooled list, replaces each vertex colour and writes the triangles back.
 */
#include "UIExtensions/Gradient.h"

#include <algorithm>

#include "Utility/ListPool.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(Gradient)

namespace {
Rgba8 Lerp(Rgba8 from, Rgba8 to, float t) {
    // The difference is taken as int, so falling channels work too; the cast truncates, and 255 to
    // 0 at 0.5 gives 127.
    auto channel = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}
}  // namespace

void Gradient::SerializeFields(FieldVisitor& v) {
    // The fields pass through Color, so one body serves both reading and writing.
    Color top = topColor.ToColor(), bottom = bottomColor.ToColor();
    v("topColor", top);
    v("bottomColor", bottom);
    topColor = Rgba8::FromColor(top);
    bottomColor = Rgba8::FromColor(bottom);
}

void Gradient::ModifyMesh(UIMeshBuilder& vh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<UIVertex>* list = ListPool<UIVertex>::Get();
    vh.GetUIVertexStream(*list);
    if (!list->empty()) {
        auto [lowest, highest] =
            std::minmax_element(list->begin(), list->end(),
                                [](const UIVertex& a, const UIVertex& b) { return a.position.y < b.position.y; });
        float bottom = lowest->position.y, height = highest->position.y - bottom;
        // A flat mesh has height 0 and takes bottomColor throughout, which avoids a division by
        // zero.
        for (UIVertex& v : *list)
            v.color = Lerp(bottomColor, topColor, height > 0 ? Math::Clamp01((v.position.y - bottom) / height) : 0);
        // Without this the old triangles would remain beside the recoloured ones.
        vh.Clear();
        vh.AddUIVertexTriangleStream(*list);
    }
    ListPool<UIVertex>::Release(list);
}
