/*
 * Adds shifted copies of a mesh in the effect colour and puts the original triangles after them,
 * so that it is drawn on top. The helper takes any number of offsets; a shadow passes one.
 */
#include "engine/UI/Shadow.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Shadow)

void Shadow::SerializeFields(FieldVisitor& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
}

void Shadow::ModifyMesh(UIMeshBuilder& vh) { AddCopiesBeneath(vh, {&effectDistance, 1}); }

void Shadow::AddCopiesBeneath(UIMeshBuilder& vh, std::span<const Vector2> offsets) const {
    std::vector<UIVertex> original;
    vh.GetUIVertexStream(original);
    std::vector<UIVertex> stream;
    Rgba8 color = Rgba8::FromColor(effectColor);
    for (Vector2 offset : offsets)
        for (UIVertex v : original) {
            v.position += Vector3(offset);
            // The alphas are multiplied, so the copy fades with its vertex: 128 and 128 give 64.
            v.color = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * v.color.a / 255)};
            stream.push_back(v);
        }
    stream.insert(stream.end(), original.begin(), original.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine
