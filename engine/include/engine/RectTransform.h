// The placement of a UI element: a rectangle anchored to its parent's rectangle.
//
// With a RectTransform parent, the anchors mark fractions of the parent's rectangle; the element's
// size is the anchored span plus sizeDelta, and anchoredPosition places its pivot relative to the
// anchor point. Without one (a canvas root), the rectangle is sizeDelta around the pivot.
#pragma once

#include "engine/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    std::string_view TypeName() const override { return "RectTransform"; }

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The lower-left and upper-right corners' distances from their anchors; setting one keeps the other.
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    Vector2 OffsetMax() const {
        return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsetMin(Vector2 v) { SetOffsets(v, OffsetMax()); }
    void SetOffsetMax(Vector2 v) { SetOffsets(OffsetMin(), v); }

    // The rectangle in the element's own space (pivot at the origin).
    Rect GetRect() const;

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

private:
    RectTransform* ParentRect() const;
    // The anchored span in the parent's space: min and max corners.
    void AnchorArea(Vector2& min, Vector2& max) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    void SetOffsets(Vector2 min, Vector2 max) {
        sizeDelta_ = max - min;
        anchoredPosition_ = min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    }
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    float z_ = 0;
};

}  // namespace engine
