// UI helpers that screens share: hit testing of the pointer, the "More" marker of catalogue lists,
// silent toggle changes, and list and grid cells laid out from a template.
//
// A list template is an object under its list's content. Each copy is named by its index, activated
// and placed from the template's anchored position; an active template counts as the first cell and
// the copies follow it.
#pragma once

#include <functional>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/UI/Toggle.h"

class UIUtility {
public:
    UIUtility() = delete;

    using CellAction = std::function<void(int index, engine::SceneObject* cell)>;

    // Whether the topmost UI element under the pointer is target or lies inside it.
    static bool IsHit(const engine::SceneObject* target);
    // The marker "More" under parent: size × size, anchored at the parent's left edge middle, showing
    // "UI/Common/More". Null when the build settings' ShowMoreItem is off.
    static engine::SceneObject* CreateMoreItem(engine::Transform* parent, engine::Vector2 anchoredPosition, int size);
    // Shakes the anchored position by punch and back, vibrato swings, each weaker than the last.
    static engine::Tween PunchAnchorPos(engine::RectTransform* rect, engine::Vector2 punch, float duration, int vibrato);
    // Sets the toggle without calling its listeners.
    static void Set(engine::Toggle* toggle, bool isOn);

    // One cell per item in a column (isVertical) or a row. A column with spacing above 0 grows
    // downwards by h + spacing a cell, otherwise upwards by h − spacing; a row grows rightwards by
    // w + spacing. isScrollRect: the parent takes the length (|spacing| + h or w) per cell.
    template <class T>
    static void InstantiateListTemplate(const std::vector<T>& items, engine::SceneObject* cellTemplate, bool isVertical,
                                        float spacing, bool isScrollRect, const CellAction& action) {
        PlaceList(static_cast<int>(items.size()), cellTemplate, isVertical, spacing, isScrollRect, action);
    }
    // One cell per item in a grid of xCount columns (at least 1), filled row by row downwards.
    // isScrollRect: the parent takes the height (|spacing| + h) per row.
    template <class T>
    static void InstantiateListTemplate(const std::vector<T>& items, engine::SceneObject* cellTemplate, float spacing,
                                        bool isScrollRect, int xCount, const CellAction& action) {
        PlaceGrid(static_cast<int>(items.size()), cellTemplate, spacing, isScrollRect, xCount, action);
    }

private:
    static void PlaceList(int count, engine::SceneObject* cellTemplate, bool isVertical, float spacing,
                          bool isScrollRect, const CellAction& action);
    static void PlaceGrid(int count, engine::SceneObject* cellTemplate, float spacing, bool isScrollRect, int xCount,
                          const CellAction& action);
};
