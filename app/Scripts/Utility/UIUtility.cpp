/*
 * Supplies screens with pointer hit testing, the "More" marker, silent toggle changes, a shake
 * tween and templated cells. PlaceList and PlaceGrid share one path: LayoutOf measures the
 * template once, PlaceCopy clones and positions each cell, the caller's action fills it, and
 * Resize finally stretches the parent when it scrolls. Nothing here removes earlier copies, so a
 * repeated layout adds to them.
 */
#include "Utility/UIUtility.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Helper/ConfigHelper.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"

using namespace engine;

namespace {

// Null for a null object or one with a plain Transform; LayoutOf then falls back to zero size and
// origin.
RectTransform* RectOf(const SceneObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
}

// The template's parent, size and anchored position, and how many cells it stands for itself.
struct Layout {
    Transform* parent = nullptr;
    float w = 0, h = 0;
    Vector2 origin;
    // 1 for an active template, which occupies slot 0 and shifts the copies by one slot; 0 for an
    // inactive one.
    int a = 0;
};

Layout LayoutOf(const SceneObject& cellTemplate) {
    const RectTransform* rect = RectOf(&cellTemplate);
    const Rect size = rect ? rect->GetRect() : Rect{};
    return {cellTemplate.GetTransform()->Parent(), size.width, size.height, rect ? rect->AnchoredPosition() : Vector2{},
            cellTemplate.ActiveSelf() ? 1 : 0};
}

// A copy of the template under its parent, named index, active, at position.
SceneObject* PlaceCopy(const SceneObject& cellTemplate, const Layout& layout, int index, Vector2 position) {
    SceneObject* cell = Instantiate(&cellTemplate, layout.parent);
    cell->SetName(std::to_string(index));
    cell->SetActive(true);
    if (RectTransform* rect = RectOf(cell)) rect->SetAnchoredPosition(position);
    return cell;
}

void Resize(const Layout& layout, RectTransform::Axis axis, float length) {
    if (auto* content = dynamic_cast<RectTransform*>(layout.parent)) content->SetSizeWithCurrentAnchors(axis, length);
}

}  // namespace

bool UIUtility::IsHit(const SceneObject* target) {
    EventSystem* events = EventSystem::Current();
    if (!events || !target) return false;
    const std::vector<SceneObject*> hits = events->RaycastAll(Vector2(Input::MousePosition()));
    if (hits.empty()) return false;
    // Only the front hit counts: a target covered by an element outside it is not hit, while a hit
    // on a descendant reaches it by climbing the parents.
    for (const Transform* t = hits.front()->GetTransform(); t; t = t->Parent())
        if (t->GetSceneObject() == target) return true;
    return false;
}

SceneObject* UIUtility::CreateMoreItem(Transform* parent, Vector2 anchoredPosition, int size) {
    if (!ConfigHelper::AppSetting().ShowMoreItem) return nullptr;
    SceneObject* more = SceneObject::Create("More", parent, true);
    auto* rect = more->GetTransform()->Find<RectTransform>("");
    rect->SetSizeDelta({static_cast<float>(size), static_cast<float>(size)});
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({0, 0.5f});
    rect->SetAnchoredPosition(anchoredPosition);
    more->Add<Image>()->spriteName = "UI/Common/More";
    return more;
}

void UIUtility::Set(Toggle* toggle, bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
}

void UIUtility::PlaceList(int count, SceneObject* cellTemplate, bool isVertical, float spacing, bool isScrollRect,
                          const CellAction& action) {
    if (!cellTemplate) return;
    const Layout l = LayoutOf(*cellTemplate);
    // Negative values step down. With h = 100, spacing 10 gives -110 a cell, and spacing -10 gives
    // 110, upwards with the same gap.
    const float columnStep = spacing > 0 ? -(l.h + spacing) : l.h - spacing;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<float>(l.a + i);
        const Vector2 position = isVertical ? Vector2{l.origin.x, l.origin.y + k * columnStep}
                                            : Vector2{l.origin.x + k * (l.w + spacing), l.origin.y};
        SceneObject* cell = PlaceCopy(*cellTemplate, l, i, position);
        if (action) action(i, cell);
    }
    // An active template is counted too: three items, h = 100 and spacing -10 give 110 × 4 = 440.
    if (isScrollRect)
        Resize(l, isVertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
               (std::fabs(spacing) + (isVertical ? l.h : l.w)) * static_cast<float>(count + l.a));
}

void UIUtility::PlaceGrid(int count, SceneObject* cellTemplate, float spacing, bool isScrollRect, int xCount,
                          const CellAction& action) {
    if (!cellTemplate) return;
    // Keeps the division and remainder below from dividing by zero.
    xCount = std::max(1, xCount);
    const Layout l = LayoutOf(*cellTemplate);
    for (int i = 0; i < count; ++i) {
        // With xCount 3 and an active template, i = 2 gives k = 3: column 0 of row 1.
        const int k = l.a + i;
        const Vector2 position{l.origin.x + (l.w + spacing) * static_cast<float>(k % xCount),
                               l.origin.y - (l.h + spacing) * static_cast<float>(k / xCount)};
        SceneObject* cell = PlaceCopy(*cellTemplate, l, i, position);
        if (action) action(i, cell);
    }
    if (isScrollRect) {
        const int cells = count + l.a;
        // Rounds up: 7 cells in 3 columns give 2 + 1 = 3 rows.
        const int rows = cells / xCount + (cells % xCount != 0 ? 1 : 0);
        Resize(l, RectTransform::Axis::Vertical, (std::fabs(spacing) + l.h) * static_cast<float>(rows));
    }
}

// rect must not be null and should be at rest, since the position read at the call becomes the
// centre of the swing.
Tween UIUtility::PunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato) {
    const Vector2 start = rect->AnchoredPosition();
    Ref<RectTransform> target(rect);
    return Tweens::To(0.0f, 1.0f, duration,
                      [target, start, punch, vibrato](float t) {
                          if (!target) return;
                          // The factor 1 - t brings the offset to 0 at the end. With vibrato 2 the
                          // swing is 0.75 of punch at t = 0.25 and -0.25 at t = 0.75.
                          const float swing = std::sin(t * static_cast<float>(vibrato) * 3.14159265f) * (1 - t);
                          target->SetAnchoredPosition({start.x + punch.x * swing, start.y + punch.y * swing});
                      })
        .SetEase(Ease::Linear)
        .SetTarget(rect);
}
