#include "engine/UI/Graphic.h"

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask.h"

namespace engine {

namespace {
// Inside the quadrilateral of corners given in order round its edge (either direction), edges
// included; a quadrilateral without area contains nothing.
bool InsideQuad(const Vector3 corners[4], Vector2 p) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    float area = 0;
    for (int i = 0; i < 4; ++i) area += cross(Vector2(corners[i]), Vector2(corners[(i + 1) % 4]));
    if (area == 0) return false;
    for (int i = 0; i < 4; ++i) {
        Vector2 a(corners[i]), b(corners[(i + 1) % 4]);
        if (cross(b - a, p - a) * area < 0) return false;
    }
    return true;
}

// Inside the rectangle of every enabled mask on the object and its ancestors.
bool InsideMasks(const SceneObject* object, Vector2 p) {
    for (const Transform* t = object->GetTransform(); t; t = t->Parent()) {
        auto* rt = dynamic_cast<const RectTransform*>(t);
        if (!rt) continue;
        for (const RectMask* mask : t->GetSceneObject()->GetAll<RectMask>()) {
            if (!mask->IsActiveAndEnabled()) continue;
            Vector3 corners[4];
            rt->GetWorldCorners(corners);
            if (!InsideQuad(corners, p)) return false;
        }
    }
    return true;
}
}  // namespace

Graphic::~Graphic() = default;

void Graphic::SerializeFields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsActiveAndEnabled() || !raycastTarget) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    return InsideQuad(corners, screenPoint) && InsideMasks(GetSceneObject(), screenPoint) &&
           CanvasGroup::EffectiveBlocksRaycasts(GetSceneObject());
}

}  // namespace engine
