#include "UIExtensions/ListItems.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(ListItems)

namespace {
constexpr float kTapPixels = 10;
}

GameObject* ListItems::Tapped(const PointerEventData& eventData) {
    if (Vector2::Distance(eventData.pressPosition, eventData.position) >= kTapPixels) return nullptr;
    return eventData.pointerPressRaycast;
}

void ListItems::OnPointerClick(PointerEventData& eventData) {
    if (!OnSelectItem.HasSubscribers()) return;
    if (GameObject* hit = Tapped(eventData)) OnSelectItem.Invoke(hit);
}
