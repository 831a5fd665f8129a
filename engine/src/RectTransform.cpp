#include "engine/RectTransform.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }

void RectTransform::AnchorArea(Vector2& min, Vector2& max) const {
    RectTransform* parent = ParentRect();
    if (!parent) {
        min = max = Vector2{};
        return;
    }
    Rect pr = parent->GetRect();
    min = {pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    max = {pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
}

Rect RectTransform::GetRect() const {
    Vector2 min, max;
    AnchorArea(min, max);
    Vector2 size = (max - min) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 min, max;
    AnchorArea(min, max);
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - (max.x - min.x);
    else
        sizeDelta_.y = size - (max.y - min.y);
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 min, max;
    AnchorArea(min, max);
    Vector2 anchorPoint = min + Vector2::Scale(max - min, pivot_);
    Vector2 p = anchorPoint + anchoredPosition_;
    return {p.x, p.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector2 min, max;
    AnchorArea(min, max);
    Vector2 anchorPoint = min + Vector2::Scale(max - min, pivot_);
    anchoredPosition_ = Vector2{p.x, p.y} - anchorPoint;
    z_ = p.z;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = TransformPoint({r.XMin(), r.YMin(), 0});
    corners[1] = TransformPoint({r.XMin(), r.YMax(), 0});
    corners[2] = TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

}  // namespace engine
