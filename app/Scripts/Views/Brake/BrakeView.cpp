/*
 * Finds two optional rows of the brake screen in Awake and keeps them clear of the left screen
 * padding on each Layout.
 */
#include "Views/Brake/BrakeView.h"

#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(BrakeView)

namespace {
constexpr float kCustomPartsX = 200;

// Moves only x and keeps y; a row that was not found is skipped.
void PlaceX(RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}
}  // namespace

void BrakeView::Awake() {
    brakeDiscSize = GetTransform()->Find<RectTransform>("Tabs/Contents/BrakeDisc/Size", Lookup::Optional);
    customParts = GetTransform()->Find<RectTransform>("Tabs/Contents/Custom/Parts", Lookup::Optional);
}

void BrakeView::Layout(bool init) {
    ViewBehaviour::Layout(init);
    const auto left = static_cast<float>(UIManager::Padding().left);
    PlaceX(brakeDiscSize.Get(), left);
    PlaceX(customParts.Get(), left + kCustomPartsX);
}
