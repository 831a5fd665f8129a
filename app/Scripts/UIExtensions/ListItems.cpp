/*
 * Turns a click into an event carrying the object hit, with no event for a drag or a null hit.
 * ScrollPage uses Tapped for its own clicks.
 */
#include "UIExtensions/ListItems.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ListItems)

namespace {
constexpr float kTapPixels = 10;
}

SceneObject* ListItems::Tapped(const PointerEvent& eventData) {
    if (Vector2::Distance(eventData.pressPosition, eventData.position) >= kTapPixels) return nullptr;
    return eventData.pointerPressRaycast;
}

void ListItems::OnPointerClick(PointerEvent& eventData) {
    if (!OnSelectItem.HasSubscribers()) return;
    if (SceneObject* hit = Tapped(eventData)) OnSelectItem.Invoke(hit);
}
