/*
 * Switches the pictures of colour swatch frames and animates the tapped swatch. Mark finds the
 * swatch under a tap, puts the previously marked frame back through Unmark, remembers the new
 * frame in the caller's reference and calls Punch.
 */
#include "Views/Body/SwatchMarks.h"

#include "UIExtensions/ListItems.h"
#include "engine/Tween.h"

using namespace engine;

namespace {
constexpr float kSwatchPunch = 0.2f;
}

void SwatchMarks::SerializeFields(FieldVisitor& v) {
    v("blockUnSelectedSprite", blockUnSelectedSprite);
    v("blockSelectedSprite", blockSelectedSprite);
    v("barUnSelectedSprite", barUnSelectedSprite);
    v("barSelectedSprite", barSelectedSprite);
}

Image* SwatchMarks::FrameOf(SceneObject* swatch) {
    Transform* first = swatch->GetTransform()->ChildCount() > 0 ? swatch->GetTransform()->GetChild(0) : nullptr;
    return first ? first->GetSceneObject()->GetInChildren<Image>() : nullptr;
}

// A second tap during the animation only finishes it; a new punch on top would start from a scale
// that is already distorted.
void SwatchMarks::Punch(Transform* target, float strength) {
    if (Tweens::IsTweening(target)) {
        Tweens::Kill(target, TweenEnd::Completed);
        return;
    }
    Tweens::PunchScale(target, {strength, strength, strength}, 0.25f, 10, 1);
}

// Frames showing any other picture are left alone, so unmarking twice has no further effect.
void SwatchMarks::Unmark(Image* frame) const {
    if (!frame) return;
    if (frame->spriteName == blockSelectedSprite)
        frame->spriteName = blockUnSelectedSprite;
    else if (frame->spriteName == barSelectedSprite)
        frame->spriteName = barUnSelectedSprite;
}

SceneObject* SwatchMarks::Mark(const ListItems& row, SceneObject* hit, Ref<Image>& marked) const {
    // The tap may land on a swatch's child: the swatch is the row's child above it.
    Transform* swatch = hit ? hit->GetTransform() : nullptr;
    while (swatch && swatch->Parent() != row.GetTransform()) swatch = swatch->Parent();
    // A tap outside the row leaves the earlier mark in place.
    if (!swatch) return nullptr;
    Image* frame = FrameOf(swatch->GetSceneObject());
    if (marked && marked.Get() != frame) Unmark(marked);
    if (frame) frame->spriteName = blockSelectedSprite;
    // Becomes null for a swatch without a frame, so nothing is unmarked next time.
    marked = frame;
    Punch(swatch, kSwatchPunch);
    return swatch->GetSceneObject();
}
