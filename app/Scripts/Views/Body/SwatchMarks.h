// The marks of colour swatches: each swatch's frame (the first image under its first child) shows
// a block or bar picture, in a marked and an unmarked form; a tap punches the swatch's scale.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI/Image.h"

class ListItems;

struct SwatchMarks {
    std::string blockUnSelectedSprite, blockSelectedSprite;
    std::string barUnSelectedSprite, barSelectedSprite;

    // The four pictures as a view template sets them.
    void SerializeFields(engine::FieldVisitor& v);

    static engine::Image* FrameOf(engine::SceneObject* swatch);
    // A punch of the scale, or, while a tween still runs on the target, that tween completed.
    static void Punch(engine::Transform* target, float strength);
    // A marked frame back to its unmarked picture.
    void Unmark(engine::Image* frame) const;
    // Marks the swatch of the row under hit, unmarking `marked`, and punches it; null when hit lies
    // outside the row.
    engine::SceneObject* Mark(const ListItems& row, engine::SceneObject* hit, engine::Ref<engine::Image>& marked) const;
};
