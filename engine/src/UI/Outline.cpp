#include "engine/UI/Outline.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Outline)

void Outline::SerializeFields(FieldVisitor& v) {
    v("effectColor", effectColor);
    v("effectDistance", effectDistance);
}

void Outline::ModifyMesh(VertexHelper& vh) {
    std::vector<UIVertex> original;
    vh.GetUIVertexStream(original);
    std::vector<UIVertex> stream;
    const Vector2 offsets[] = {{effectDistance.x, effectDistance.y},
                               {effectDistance.x, -effectDistance.y},
                               {-effectDistance.x, effectDistance.y},
                               {-effectDistance.x, -effectDistance.y}};
    Color32 color = Color32::FromColor(effectColor);
    for (Vector2 offset : offsets)
        for (UIVertex v : original) {
            v.position += Vector3(offset);
            v.color = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * v.color.a / 255)};
            stream.push_back(v);
        }
    stream.insert(stream.end(), original.begin(), original.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine
