/*
 * Looks up the nuts and tyre lettering controls by path, places them from the screen padding and
 * ties the lettering node to the page chosen in the tab panel. Awake fills the rects that Layout
 * moves, and a path that is not found leaves a null that the position helpers skip. Start reads
 * the current page once and then follows the panel's change event through PageChanged. Show and
 * Hide hand their work to TabControl.
 */
#include "Views/Wheel/WheelAddOnsView.h"

#include "UIExtensions/UIManager.h"
#include "Views/Customize/TabControl.h"
#include "Views/Customize/ToolsView.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(WheelAddOnsView)

namespace {
bool Named(const Transform* page, const char* name) { return page && page->GetSceneObject()->Name() == name; }

void SetX(RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void SetY(RectTransform* rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}
}  // namespace

void WheelAddOnsView::SerializeFields(FieldVisitor& v) {
    v("returnBtn", returnBtn);
    v("frontWheelToggle", frontWheelToggle);
    v("rearWheelToggle", rearWheelToggle);
    v("tireWordNode", tireWordNode);
}

void WheelAddOnsView::Awake() {
    const auto find = [this](const char* path) { return GetTransform()->Find<RectTransform>(path, Lookup::Optional); };
    nutsALL = find("Contents/Nuts/All");
    nutsReset = find("Contents/Nuts/Reset");
    nutsSync = find("Contents/Nuts/Sync");
    nutsFrontParts = find("Contents/Nuts/FrontParts");
    nutsRearParts = find("Contents/Nuts/RearParts");
    tireWordDecals = find("TireWord/Decals");
    tireWordSync = find("TireWord/Sync");
    tirewordColorPanel = find("TireWord/ColorPanel");
}

void WheelAddOnsView::Start() {
    if (returnBtn) returnBtn->onClick.Subscribe([this] { Return(); });
    TabControl* tabs = Tabs();
    if (!tabs) return;
    tabs->OnValueChanged.Subscribe([this](Transform* previous, Transform* selected) { PageChanged(previous, selected); });
    // The panel reports no switch for its first page.
    if (tireWordNode) tireWordNode->SetActive(Named(tabs->selectView.Get(), TireWordPage));
}

// Inactive children count too, so the panel is found while it is hidden.
TabControl* WheelAddOnsView::Tabs() const { return GetInChildren<TabControl>(Inactive::Included); }

void WheelAddOnsView::PageChanged(const Transform* previous, const Transform* selected) {
    if (ToolsView* bar = ToolsView::Instance()) bar->ClearStep();
    if (!tireWordNode) return;
    // The node changes when the lettering page is entered or left; a switch between two other
    // pages leaves it alone.
    if (Named(selected, TireWordPage))
        tireWordNode->SetActive(true);
    else if (Named(previous, TireWordPage))
        tireWordNode->SetActive(false);
}

void WheelAddOnsView::Show() { TabControl::ShowView(*this, Tabs()); }

void WheelAddOnsView::Hide() { TabControl::HideView(*this, Tabs()); }

void WheelAddOnsView::Layout(bool init) {
    const RectOffset& padding = UIManager::Padding();
    const auto left = static_cast<float>(padding.left), bottom = static_cast<float>(padding.bottom);
    // The heights are set when init is true; the x positions follow the left padding on every
    // call, so a padding of 40 puts nutsALL at 155.
    if (init) {
        SetY(tireWordSync, bottom - 1550);
        SetY(tirewordColorPanel, bottom + 220);
    }
    SetX(nutsALL, left + 115);
    SetX(nutsReset, left + 288);
    SetX(nutsSync, left + 460);
    SetX(nutsFrontParts, left + 355);
    SetX(nutsRearParts, left + 355);
    SetX(tireWordDecals, left + 170);
    SetX(tireWordSync, left + 110);
}
